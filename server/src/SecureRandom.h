#pragma once

#include <string>

namespace kestrova::server {

// Wraps the OpenSSL generator; every id or key that must not be guessed comes from here.
class SecureRandom {
public:
    static std::string bytes(size_t count);
    static std::string hex(size_t byteCount);
};

} // namespace kestrova::server
