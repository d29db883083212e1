#pragma once

#include <string>
#include <string_view>

namespace kestrova::server {

// PBKDF2-HMAC-SHA256 with a random 16-byte salt. Stored form:
// "pbkdf2_sha256$<iterations>$<salt b64>$<hash b64>", so the cost can be raised later
// without invalidating existing hashes.
class PasswordHasher {
public:
    static constexpr int kIterations = 600000;

    static std::string hash(std::string_view password);
    static bool verify(std::string_view password, std::string_view stored);
    // Spends the same time as a real check; used for unknown accounts so that timing does
    // not tell which e-mail addresses exist.
    static void burnEquivalentTime(std::string_view password);
};

} // namespace kestrova::server
