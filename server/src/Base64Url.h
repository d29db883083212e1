#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::server {

// Unpadded base64url as JWTs use it, plus the standard alphabet for stored hashes.
class Base64Url {
public:
    static std::string encode(std::string_view bytes);
    static std::optional<std::string> decode(std::string_view text);
    static std::string encodeStandard(std::string_view bytes);
    static std::optional<std::string> decodeStandard(std::string_view text);
};

} // namespace kestrova::server
