/*
 * Wraps nlohmann's document builder and forwards every SAX event to it, while counting the objects
 * and lists that are open. Parsing stops once nesting passes kMaxReplyDepth, and tooDeep() lets
 * the caller tell that stop apart from text that is not JSON.
 */
#pragma once
#include "core/json/ReplyParser.h"

#include <nlohmann/json.hpp>

// nlohmann's own document builder, stopped at kMaxReplyDepth.
class DepthLimitedBuilder
{
public:
    using Json = nlohmann::ordered_json;

    // The false argument turns off the wrapped builder's own exceptions.
    explicit DepthLimitedBuilder(Json &root) : m_builder(root, false) {}

    bool tooDeep() const { return m_tooDeep; }

    bool null() { return m_builder.null(); }
    bool boolean(bool v) { return m_builder.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return m_builder.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return m_builder.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const Json::string_t &s) { return m_builder.number_float(v, s); }
    bool string(Json::string_t &v) { return m_builder.string(v); }
    bool binary(Json::binary_t &v) { return m_builder.binary(v); }
    bool key(Json::string_t &v) { return m_builder.key(v); }
    bool start_object(std::size_t n) { return enter() && m_builder.start_object(n); }
    bool end_object() { --m_depth; return m_builder.end_object(); }
    bool start_array(std::size_t n) { return enter() && m_builder.start_array(n); }
    bool end_array() { --m_depth; return m_builder.end_array(); }
    // Returning false stops the parse. parseReply then reports the failure as text that is not
    // JSON or as nesting that is too deep.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

private:
    bool enter()
    {
        // Example: the root object is level 1, so 64 nested levels pass and the start of the 65th
        // fails and sets m_tooDeep.
        if (++m_depth <= kMaxReplyDepth)
            return true;
        m_tooDeep = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_builder;
    int m_depth = 0;
    bool m_tooDeep = false;
};
