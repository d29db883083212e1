/*
 * Checks a bearer token in the Authorization header, first by its signature and then against the
 * sessions table, and yields the user's id, role, school and session. authenticate verifies the
 * token and then holds the database lock while it confirms that the session row still exists.
 * requireStudent runs authenticate and adds a role check on top.
 */
#include "Authenticator.h"

#include "ApiError.h"
#include "Database.h"
#include "TokenSigner.h"

#include <algorithm>
#include <cctype>

namespace kestrova::server {

Principal Authenticator::authenticate(const std::string &header) const
{
    // The trailing space is part of the prefix, so "Bearer" or "Bearer " with nothing after it
    // fails the size check below.
    static constexpr std::string_view scheme = "Bearer ";
    if (header.empty())
        throw ApiError::unauthorized("Not authenticated");
    // The scheme name is case-insensitive; the token is not.
    const bool bearer = header.size() > scheme.size()
        && std::equal(scheme.begin(), scheme.end(), header.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    if (!bearer)
        throw ApiError::unauthorized("Invalid authentication credentials");
    // Everything after the seven prefix characters is handed to the signer; for "bearer abc" that
    // is "abc".
    const auto claims = signer_.verify(header.substr(scheme.size()));
    if (!claims)
        throw ApiError::unauthorized("Could not validate credentials");

    // The session must still be on record: a password change revokes the others, and a
    // reseed removes accounts and their sessions.
    auto lock = db_.lock();
    // The lock returned above is held until the function returns, so the join reads users and
    // sessions while no other unit of work changes them.
    Statement st = db_.prepare("SELECT u.role, u.school_id FROM sessions s JOIN users u ON u.user_id = s.user_id"
                               " WHERE s.session_id = ? AND s.user_id = ?");
    st.bind(1, claims->sessionId).bind(2, claims->userId);
    if (!st.step())
        throw ApiError::unauthorized("Could not validate credentials");
    // Role and school come from the users row and not from the token, so a change to either
    // applies on the next request.
    return Principal{claims->userId, st.text(0), st.text(1), claims->sessionId};
}

Principal Authenticator::requireStudent(const std::string &header) const
{
    Principal p = authenticate(header);
    // An exact, case-sensitive comparison with the role stored in the database.
    if (p.role != "student")
        throw ApiError::forbidden("Only students can use this endpoint");
    return p;
}

} // namespace kestrova::server
