/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 and checks them against the stored four-part string.
 * Every derivation, including the dummy one for unknown accounts, waits in derive() for one of a
 * fixed number of slots.
 */
#include "PasswordHasher.h"

#include "Base64Url.h"
#include "SecureRandom.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <semaphore>
#include <thread>
#include <stdexcept>
#include <vector>

namespace kestrova::server {

static constexpr size_t kHashBytes = 32;
// Bounds the cost a stored hash can demand when verify() reads its iteration count.
static constexpr int kMaxIterations = 10'000'000;

// At most one hash per core at a time: a burst of sign-ins then queues here instead of
// starving every other request of CPU.
static std::counting_semaphore<256> &hashSlots()
{
    // hardware_concurrency() may return 0; the clamp still leaves at least one slot.
    static std::counting_semaphore<256> slots(std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 256));
    return slots;
}

static std::string derive(std::string_view password, std::string_view salt, int iterations)
{
    // The destructor frees the slot even when PBKDF2 throws.
    struct Slot {
        Slot() { hashSlots().acquire(); }
        ~Slot() { hashSlots().release(); }
    } slot;
    std::string out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()),
                          reinterpret_cast<unsigned char *>(out.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return out;
}

std::string PasswordHasher::hash(std::string_view password)
{
    const std::string salt = SecureRandom::bytes(16);
    // Example: "pbkdf2_sha256$600000$<salt>$<hash>". The salt and hash are in standard Base64.
    return "pbkdf2_sha256$" + std::to_string(kIterations) + "$" + Base64Url::encodeStandard(salt) + "$"
        + Base64Url::encodeStandard(derive(password, salt, kIterations));
}

bool PasswordHasher::verify(std::string_view password, std::string_view stored)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t pos = stored.find('$', start);
        // Empty segments are kept, so "a$$b$c" still has four parts and fails later checks.
        parts.push_back(stored.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos)
            break;
        start = pos + 1;
    }
    if (parts.size() != 4 || parts[0] != "pbkdf2_sha256")
        return false;
    int iterations = 0;
    const auto [ptr, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
    // The whole count must parse: "600000x" leaves ptr short of the end and is refused.
    if (ec != std::errc() || ptr != parts[1].data() + parts[1].size() || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto salt = Base64Url::decodeStandard(parts[2]);
    const auto expected = Base64Url::decodeStandard(parts[3]);
    if (!salt || !expected || expected->size() != kHashBytes)
        return false;
    const std::string actual = derive(password, *salt, iterations);
    // CRYPTO_memcmp takes the same time whichever byte differs.
    return CRYPTO_memcmp(actual.data(), expected->data(), kHashBytes) == 0;
}

void PasswordHasher::burnEquivalentTime(std::string_view password)
{
    // Uses a fixed salt and the current iteration count, and takes a slot like a real check.
    static const std::string salt(16, 's');
    (void)derive(password, salt, kIterations);
}

} // namespace kestrova::server
