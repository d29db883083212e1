#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrova::server {

using ordered_json = nlohmann::ordered_json;

// Reads a request body into a JSON object and its fields with strict types; every
// refusal is an ApiError 400 (413 for a body over the limit) with a detail.
class JsonRequest {
public:
    static constexpr size_t kDefaultLimit = 64 * 1024;

    static ordered_json parseObject(const std::string &body, size_t limit = kDefaultLimit);
    static std::string string(const ordered_json &obj, const char *key, size_t maxLength);
    static int64_t integer(const ordered_json &obj, const char *key);
    static const ordered_json &array(const ordered_json &obj, const char *key);
    static const ordered_json &object(const ordered_json &obj, const char *key);
};

} // namespace kestrova::server
