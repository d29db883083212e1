#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrova::server {

struct TokenClaims {
    std::string userId;
    std::string role;
    std::string schoolId;
    std::string sessionId; // the sign-in this token belongs to; revoked sessions are refused
    int64_t issuedAt = 0;
    int64_t expiresAt = 0;
};

// HS256 JSON Web Tokens. Only tokens with exactly the header alg "HS256" are accepted.
class TokenSigner {
public:
    TokenSigner(std::string key, int64_t ttlSeconds);

    std::string issue(const std::string &userId, const std::string &role, const std::string &schoolId,
                      const std::string &sessionId) const;
    // Nothing when the token is malformed, badly signed or expired.
    std::optional<TokenClaims> verify(const std::string &token) const;
    int64_t ttlSeconds() const { return ttl_; }

private:
    std::string sign(const std::string &data) const;

    std::string key_;
    int64_t ttl_;
};

} // namespace kestrova::server
