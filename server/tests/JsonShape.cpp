/*
 * Checks JSON values against a Shape: shapeMismatch walks the shape's keys in order and reports
 * the first key that is missing or whose value fails matches, and listMismatch applies that to
 * each array element, prefixing the index. An empty string means the value passed.
 */
#include "JsonShape.h"

namespace {

// True for signed and unsigned JSON integers, false for any float, even 3.0.
bool isInt(const ordered_json &v) { return v.is_number_integer(); }

bool isStringList(const ordered_json &v)
{
    if (!v.is_array())
        return false;
    for (const auto &e : v)
        if (!e.is_string())
            return false;
    return true;
}

bool isStringMap(const ordered_json &v)
{
    if (!v.is_object())
        return false;
    for (const auto &[k, e] : v.items())
        if (!e.is_string())
            return false;
    return true;
}

// {"concept": {"correct": int, "total": int}}
bool isTally(const ordered_json &v)
{
    if (!v.is_object())
        return false;
    // Each value must be an object with integer correct and total and correct no greater than
    // total; an empty tally object passes.
    for (const auto &[k, e] : v.items())
        if (!e.is_object() || !e.contains("correct") || !e.contains("total") || !isInt(e["correct"]) || !isInt(e["total"])
            || e["correct"].get<long>() > e["total"].get<long>())
            return false;
    return true;
}

bool matches(const ordered_json &v, Kind kind)
{
    switch (kind) {
    case Kind::String: return v.is_string();
    case Kind::StringOrNull: return v.is_null() || v.is_string();
    case Kind::Int: return isInt(v);
    case Kind::IntOrNull: return v.is_null() || isInt(v);
    case Kind::Number: return v.is_number();
    case Kind::NumberOrNull: return v.is_null() || v.is_number();
    case Kind::Bool: return v.is_boolean();
    case Kind::StringList: return isStringList(v);
    case Kind::StringListOrNull: return v.is_null() || isStringList(v);
    case Kind::Object: return v.is_object();
    case Kind::ObjectOrNull: return v.is_null() || v.is_object();
    case Kind::Array: return v.is_array();
    case Kind::StringMapOrNull: return v.is_null() || isStringMap(v);
    case Kind::Tally: return isTally(v);
    }
    // Reached only for a value outside the enum, which then never matches.
    return false;
}

} // namespace

std::string shapeMismatch(const ordered_json &value, const Shape &shape)
{
    // Dumps in these messages are cut to 200 characters to keep them short.
    if (!value.is_object())
        return "not an object: " + value.dump().substr(0, 200);
    for (const auto &[key, kind] : shape) {
        const auto it = value.find(key);
        if (it == value.end())
            return "missing key \"" + key + "\"";
        if (!matches(*it, kind))
            return "key \"" + key + "\" has the wrong type: " + it->dump().substr(0, 200);
    }
    return {};
}

std::string listMismatch(const ordered_json &value, const Shape &shape)
{
    if (!value.is_array())
        return "not an array";
    // An empty array passes; with two bad elements only the first, as "element 0: ...", is
    // reported.
    for (size_t i = 0; i < value.size(); ++i) {
        const std::string m = shapeMismatch(value[i], shape);
        if (!m.empty())
            return "element " + std::to_string(i) + ": " + m;
    }
    return {};
}
