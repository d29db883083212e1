/*
 * Handles sign-in and password changes against the users and sessions tables. login checks the
 * input and a failure throttle keyed by email and client address. It then reads the user under the
 * database lock and verifies the hash after releasing it. On success it opens a session row and
 * returns a signed token that carries that session id. changePassword verifies the current
 * password, then stores the new hash and deletes the user's other sessions in one transaction.
 */
#include "AccountService.h"

#include "ApiError.h"
#include "Authenticator.h"
#include "Database.h"
#include "PasswordHasher.h"
#include "SecureRandom.h"
#include "UtcClock.h"
#include "TokenSigner.h"

#include <algorithm>
#include <cctype>

namespace kestrova::server {

namespace {
constexpr size_t kMaxEmail = 254;
constexpr size_t kMaxPassword = 256;
// The error text in changePassword repeats this value as "8 characters", so change both together.
constexpr size_t kMinNewPassword = 8;

std::string lowered(std::string s)
{
    // Each byte goes through unsigned char, so UTF-8 bytes never reach std::tolower as negative
    // values; only ASCII letters change.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

std::string AccountService::openSession(const std::string &userId)
{
    const std::string sessionId = SecureRandom::hex(16);
    const int64_t now = UtcClock::nowSeconds();
    auto lock = db_.lock();
    // Ended sessions are of no use to anyone; sign-ins keep the table small.
    db_.prepare("DELETE FROM sessions WHERE expires_at <= ?").bind(1, now).run();
    // The session expires together with the token, for example now 1000 with a TTL of 3600 gives
    // 4600.
    db_.prepare("INSERT INTO sessions (session_id, user_id, expires_at) VALUES (?, ?, ?)")
        .bind(1, sessionId)
        .bind(2, userId)
        .bind(3, now + signer_.ttlSeconds())
        .run();
    return sessionId;
}

ordered_json AccountService::login(const ordered_json &body, const std::string &clientAddress)
{
    const std::string email = lowered(JsonRequest::string(body, "email", kMaxEmail));
    const std::string password = JsonRequest::string(body, "password", kMaxPassword);
    if (email.empty() || password.empty())
        throw ApiError::badRequest("Email and password are required");
    // The wait is in seconds and is rounded up to whole minutes: 61 s gives (61+59)/60 = 2 and 1 s
    // gives 1.
    if (const int64_t wait = throttle_.retryAfter(email, clientAddress); wait > 0)
        throw ApiError::tooManyRequests("Too many failed sign-in attempts. Try again in "
                                            + std::to_string((wait + 59) / 60) + " minutes.",
                                        wait);

    std::string userId, role, schoolId, fullName, hash;
    bool found = false;
    {
        auto lock = db_.lock();
        Statement st = db_.prepare("SELECT user_id, role, school_id, full_name, password_hash FROM users WHERE email = ?");
        st.bind(1, email);
        if (st.step()) {
            found = true;
            userId = st.text(0);
            role = st.text(1);
            schoolId = st.text(2);
            fullName = st.text(3);
            hash = st.text(4);
        }
    }
    // The slow hash runs outside the database lock so sign-ins do not hold up other requests.
    bool ok = false;
    // An unknown email still runs burnEquivalentTime and ends in the same error as a wrong
    // password, so the reply does not show which part failed.
    if (found)
        ok = PasswordHasher::verify(password, hash);
    else
        PasswordHasher::burnEquivalentTime(password);
    if (!ok) {
        // Unknown emails and wrong passwords both count as failures for this email and address
        // pair.
        throttle_.recordFailure(email, clientAddress);
        throw ApiError::badRequest("Incorrect email or password");
    }
    throttle_.recordSuccess(email, clientAddress);

    const std::string sessionId = openSession(userId);
    return ordered_json{{"access_token", signer_.issue(userId, role, schoolId, sessionId)},
                        {"token_type", "bearer"},
                        {"expires_in", signer_.ttlSeconds()},
                        {"user",
                         {{"user_id", userId}, {"role", role}, {"school_id", schoolId}, {"email", email},
                          {"full_name", fullName}}}};
}

ordered_json AccountService::changePassword(const Principal &who, const ordered_json &body)
{
    const std::string current = JsonRequest::string(body, "current_password", kMaxPassword);
    const std::string next = JsonRequest::string(body, "new_password", kMaxPassword);
    if (next.size() < kMinNewPassword)
        throw ApiError::badRequest("New password must be at least 8 characters");
    if (next == current)
        throw ApiError::badRequest("New password must be different from the current password");

    std::string hash;
    {
        auto lock = db_.lock();
        Statement st = db_.prepare("SELECT password_hash FROM users WHERE user_id = ?");
        st.bind(1, who.userId);
        // A user row that has disappeared is treated as invalid credentials, not as a bad request.
        if (!st.step())
            throw ApiError::unauthorized("Could not validate credentials");
        hash = st.text(0);
    }
    if (!PasswordHasher::verify(current, hash))
        throw ApiError::badRequest("Current password is incorrect");

    // The slow hash runs before the lock is taken, as in login.
    const std::string newHash = PasswordHasher::hash(next);
    auto lock = db_.lock();
    Database::Transaction tx(db_);
    db_.prepare("UPDATE users SET password_hash = ? WHERE user_id = ?").bind(1, newHash).bind(2, who.userId).run();
    // The `<>` keeps the caller's own session, so only the user's other sessions are ended by the
    // change.
    db_.prepare("DELETE FROM sessions WHERE user_id = ? AND session_id <> ?").bind(1, who.userId).bind(2, who.sessionId).run();
    tx.commit();
    return ordered_json{{"detail", "Password changed successfully"}};
}

} // namespace kestrova::server
