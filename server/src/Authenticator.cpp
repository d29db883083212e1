#include "Authenticator.h"

#include "ApiError.h"
#include "Database.h"
#include "TokenSigner.h"

#include <algorithm>
#include <cctype>

namespace kestrova::server {

Principal Authenticator::authenticate(const std::string &header) const
{
    static constexpr std::string_view scheme = "Bearer ";
    if (header.empty())
        throw ApiError::unauthorized("Not authenticated");
    // The scheme name is case-insensitive; the token is not.
    const bool bearer = header.size() > scheme.size()
        && std::equal(scheme.begin(), scheme.end(), header.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    if (!bearer)
        throw ApiError::unauthorized("Invalid authentication credentials");
    const auto claims = signer_.verify(header.substr(scheme.size()));
    if (!claims)
        throw ApiError::unauthorized("Could not validate credentials");

    // The account may have been removed (a reseed) since the token was issued.
    auto lock = db_.lock();
    Statement st = db_.prepare("SELECT role, school_id FROM users WHERE user_id = ?");
    st.bind(1, claims->userId);
    if (!st.step())
        throw ApiError::unauthorized("Could not validate credentials");
    return Principal{claims->userId, st.text(0), st.text(1)};
}

Principal Authenticator::requireStudent(const std::string &header) const
{
    Principal p = authenticate(header);
    if (p.role != "student")
        throw ApiError::forbidden("Only students can use this endpoint");
    return p;
}

} // namespace kestrova::server
