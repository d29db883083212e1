/*
 * Parses a request body into a JSON object and reads typed fields from it. Every rejection is
 * thrown as an ApiError with a message that names the field.
 */
#include "JsonRequest.h"

#include "ApiError.h"

namespace kestrova::server {

ordered_json JsonRequest::parseObject(const std::string &body, size_t limit)
{
    // The size is checked before parsing, so an oversized body is never parsed.
    if (body.size() > limit)
        throw ApiError(413, "Request body is too large");
    // Parsing without exceptions marks bad input as discarded instead of throwing.
    ordered_json j = ordered_json::parse(body, nullptr, false);
    if (j.is_discarded())
        throw ApiError::badRequest("Request body is not valid JSON");
    if (!j.is_object())
        throw ApiError::badRequest("Request body must be a JSON object");
    return j;
}

static const ordered_json &member(const ordered_json &obj, const char *key)
{
    const auto it = obj.find(key);
    // A missing key and an explicit null are both reported as required.
    if (it == obj.end() || it->is_null())
        throw ApiError::badRequest(std::string("Field '") + key + "' is required");
    return *it;
}

std::string JsonRequest::string(const ordered_json &obj, const char *key, size_t maxLength)
{
    const ordered_json &v = member(obj, key);
    if (!v.is_string())
        throw ApiError::badRequest(std::string("Field '") + key + "' must be a string");
    const auto &s = v.get_ref<const std::string &>();
    // The length limit counts bytes, not characters.
    if (s.size() > maxLength)
        throw ApiError::badRequest(std::string("Field '") + key + "' is too long");
    if (s.find('\0') != std::string::npos)
        throw ApiError::badRequest(std::string("Field '") + key + "' must not contain NUL characters");
    return s;
}

int64_t JsonRequest::integer(const ordered_json &obj, const char *key)
{
    const ordered_json &v = member(obj, key);
    // A float such as 1.0 is not an integer here and is refused.
    if (!v.is_number_integer())
        throw ApiError::badRequest(std::string("Field '") + key + "' must be an integer");
    // An unsigned value above INT64_MAX would change meaning when read as int64_t, so it is
    // refused.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
        throw ApiError::badRequest(std::string("Field '") + key + "' is out of range");
    return v.get<int64_t>();
}

const ordered_json &JsonRequest::array(const ordered_json &obj, const char *key)
{
    const ordered_json &v = member(obj, key);
    if (!v.is_array())
        throw ApiError::badRequest(std::string("Field '") + key + "' must be an array");
    return v;
}

const ordered_json &JsonRequest::object(const ordered_json &obj, const char *key)
{
    const ordered_json &v = member(obj, key);
    if (!v.is_object())
        throw ApiError::badRequest(std::string("Field '") + key + "' must be an object");
    return v;
}

} // namespace kestrova::server
