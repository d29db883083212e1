/*
 * Issues and checks HS256 tokens made of three base64url parts joined by dots, whose signature is
 * an HMAC-SHA256 of the first two parts under a key of at least 32 bytes. verify rejects on size
 * and shape first, then compares the signature in constant time before decoding anything else, and
 * only then reads the header and claims. Any failure gives an empty result rather than an
 * exception.
 */
#include "TokenSigner.h"

#include "Base64Url.h"
#include "SecureRandom.h"
#include "UtcClock.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace kestrova::server {

using ordered_json = nlohmann::ordered_json;

// Longer tokens are refused before any hashing, which bounds the work a single bad token costs.
static constexpr size_t kMaxTokenLength = 4096;

TokenSigner::TokenSigner(std::string key, int64_t ttlSeconds) : key_(std::move(key)), ttl_(ttlSeconds)
{
    if (key_.size() < 32)
        throw std::invalid_argument("token signing key too short");
}

std::string TokenSigner::sign(const std::string &data) const
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char *>(data.data()), data.size(), mac, &len))
        throw std::runtime_error("HMAC failed");
    return {reinterpret_cast<const char *>(mac), len};
}

std::string TokenSigner::issue(const std::string &userId, const std::string &role, const std::string &schoolId,
                               const std::string &sessionId) const
{
    const int64_t now = UtcClock::nowSeconds();
    const ordered_json header = {{"alg", "HS256"}, {"typ", "JWT"}};
    const ordered_json payload = {{"sub", userId}, {"role", role},   {"school_id", schoolId},
                                  {"sid", sessionId}, {"iat", now}, {"exp", now + ttl_},
                                  {"jti", SecureRandom::hex(8)}};
    const std::string data = Base64Url::encode(header.dump()) + "." + Base64Url::encode(payload.dump());
    return data + "." + Base64Url::encode(sign(data));
}

std::optional<TokenClaims> TokenSigner::verify(const std::string &token) const
{
    if (token.size() > kMaxTokenLength)
        return std::nullopt;
    const size_t dot1 = token.find('.');
    const size_t dot2 = dot1 == std::string::npos ? std::string::npos : token.find('.', dot1 + 1);
    // Requires exactly two dots: "a.b" and "a.b.c.d" both fail.
    if (dot2 == std::string::npos || token.find('.', dot2 + 1) != std::string::npos)
        return std::nullopt;

    const auto signature = Base64Url::decode(std::string_view(token).substr(dot2 + 1));
    const std::string expected = sign(token.substr(0, dot2));
    // The size check must come first, since CRYPTO_memcmp reads expected.size() bytes from both
    // buffers.
    if (!signature || signature->size() != expected.size()
        || CRYPTO_memcmp(signature->data(), expected.data(), expected.size()) != 0)
        return std::nullopt;

    const auto headerText = Base64Url::decode(std::string_view(token).substr(0, dot1));
    const auto payloadText = Base64Url::decode(std::string_view(token).substr(dot1 + 1, dot2 - dot1 - 1));
    if (!headerText || !payloadText)
        return std::nullopt;
    // With exceptions turned off, bad JSON parses to a discarded value, which the is_object check
    // then rejects.
    const ordered_json header = ordered_json::parse(*headerText, nullptr, false);
    const ordered_json payload = ordered_json::parse(*payloadText, nullptr, false);
    if (!header.is_object() || !payload.is_object())
        return std::nullopt;
    const auto alg = header.find("alg");
    if (alg == header.end() || !alg->is_string() || alg->get<std::string>() != "HS256")
        return std::nullopt;

    const auto str = [&](const char *key) -> std::optional<std::string> {
        const auto it = payload.find(key);
        if (it == payload.end() || !it->is_string())
            return std::nullopt;
        return it->get<std::string>();
    };
    const auto num = [&](const char *key) -> std::optional<int64_t> {
        const auto it = payload.find(key);
        // Only integer JSON numbers count, so "exp": 1.7e9 or "exp": "123" is refused.
        if (it == payload.end() || !it->is_number_integer())
            return std::nullopt;
        return it->get<int64_t>();
    };
    const auto sub = str("sub"), role = str("role"), school = str("school_id"), sid = str("sid");
    const auto iat = num("iat"), exp = num("exp");
    if (!sub || !role || !school || !sid || !iat || !exp)
        return std::nullopt;
    // A token whose exp equals the current second is already expired; iat is read but not compared
    // with the clock.
    if (*exp <= UtcClock::nowSeconds())
        return std::nullopt;
    return TokenClaims{*sub, *role, *school, *sid, *iat, *exp};
}

} // namespace kestrova::server
