/*
 * Draws bytes from the OpenSSL generator, throwing when it reports failure, and hex-encodes them
 * as two lowercase digits per byte, high half first.
 */
#include "SecureRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace kestrova::server {

std::string SecureRandom::bytes(size_t count)
{
    std::string out(count, '\0');
    // A count of zero skips the call, so hex(0) returns an empty string.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), static_cast<int>(count)) != 1)
        throw std::runtime_error("random generator failed");
    return out;
}

std::string SecureRandom::hex(size_t byteCount)
{
    static constexpr char digits[] = "0123456789abcdef";
    const std::string raw = bytes(byteCount);
    std::string out;
    out.reserve(byteCount * 2);
    for (unsigned char c : raw) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out;
}

} // namespace kestrova::server
