#include "AccountService.h"

#include "ApiError.h"
#include "Authenticator.h"
#include "Database.h"
#include "PasswordHasher.h"
#include "TokenSigner.h"

#include <algorithm>
#include <cctype>

namespace kestrova::server {

namespace {
constexpr size_t kMaxEmail = 254;
constexpr size_t kMaxPassword = 256;
constexpr size_t kMinNewPassword = 8;
constexpr int kMaxFailures = 10;
constexpr auto kFailureWindow = std::chrono::minutes(15);

std::string lowered(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
} // namespace

bool AccountService::lockedOut(const std::string &email)
{
    std::lock_guard guard(failuresMutex_);
    const auto it = failures_.find(email);
    if (it == failures_.end())
        return false;
    if (std::chrono::steady_clock::now() - it->second.windowStart > kFailureWindow) {
        failures_.erase(it);
        return false;
    }
    return it->second.count >= kMaxFailures;
}

void AccountService::recordFailure(const std::string &email)
{
    std::lock_guard guard(failuresMutex_);
    if (failures_.size() > 10000)
        failures_.clear(); // bounded memory under a spray of made-up addresses
    Failures &f = failures_[email];
    if (f.count == 0)
        f.windowStart = std::chrono::steady_clock::now();
    ++f.count;
}

void AccountService::clearFailures(const std::string &email)
{
    std::lock_guard guard(failuresMutex_);
    failures_.erase(email);
}

ordered_json AccountService::login(const ordered_json &body)
{
    const std::string email = lowered(JsonRequest::string(body, "email", kMaxEmail));
    const std::string password = JsonRequest::string(body, "password", kMaxPassword);
    if (email.empty() || password.empty())
        throw ApiError::badRequest("Email and password are required");
    if (lockedOut(email))
        throw ApiError(429, "Too many failed sign-in attempts. Try again in 15 minutes.");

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
    if (found)
        ok = PasswordHasher::verify(password, hash);
    else
        PasswordHasher::burnEquivalentTime(password);
    if (!ok) {
        recordFailure(email);
        throw ApiError::badRequest("Incorrect email or password");
    }
    clearFailures(email);

    return ordered_json{{"access_token", signer_.issue(userId, role, schoolId)},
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
        if (!st.step())
            throw ApiError::unauthorized("Could not validate credentials");
        hash = st.text(0);
    }
    if (!PasswordHasher::verify(current, hash))
        throw ApiError::badRequest("Current password is incorrect");

    const std::string newHash = PasswordHasher::hash(next);
    auto lock = db_.lock();
    Statement st = db_.prepare("UPDATE users SET password_hash = ? WHERE user_id = ?");
    st.bind(1, newHash).bind(2, who.userId).run();
    return ordered_json{{"detail", "Password changed successfully"}};
}

} // namespace kestrova::server
