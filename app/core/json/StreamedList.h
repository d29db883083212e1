#pragma once
#include "core/json/DecodeError.h"
#include "core/json/JsonObjectReader.h"
#include "core/json/ReplyParser.h"
#include "core/json/SaxBridge.h"

#include <QList>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// Decodes the list under `key` of a reply object (missing or null: empty) without building the
// whole document first: each element is parsed into a small document of its own and handed to
// T::fromJson, so memory is reused element by element. Gives exactly what
// JsonObjectReader(parseReply(body)).records<T>(key) gives, the same DecodeError included: the
// first bad element in order wins, a later occurrence of a repeated key replaces an earlier one
// (as the document would), and a body that is not JSON (or nested too deep) fails as such even
// after a bad element.
template<class T>
QList<T> decodeListBody(std::string_view body, std::string_view key);

template<class T>
class StreamedList
{
public:
    using Json = nlohmann::ordered_json;
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    explicit StreamedList(std::string_view key) : m_key(key) {}

    QList<T> finish(bool parsed, bool empty)
    {
        if (m_tooDeep)
            throw tooDeepError();
        if (!parsed)
            throw notJsonError(empty);
        if (m_error)
            throw *m_error;
        return std::move(m_out);
    }

    // SAX events, in the shape nlohmann's parser expects.
    bool null() { return scalar(Json::value_t::null, [&] { return m_builder->null(); }); }
    bool boolean(bool v) { return scalar(Json::value_t::boolean, [&] { return m_builder->boolean(v); }); }
    bool number_integer(number_integer_t v)
    {
        return scalar(Json::value_t::number_integer, [&] { return m_builder->number_integer(v); });
    }
    bool number_unsigned(number_unsigned_t v)
    {
        return scalar(Json::value_t::number_unsigned, [&] { return m_builder->number_unsigned(v); });
    }
    bool number_float(number_float_t v, const string_t &s)
    {
        return scalar(Json::value_t::number_float, [&] { return m_builder->number_float(v, s); });
    }
    bool string(string_t &v) { return scalar(Json::value_t::string, [&] { return m_builder->string(v); }); }
    bool binary(binary_t &v) { return scalar(Json::value_t::binary, [&] { return m_builder->binary(v); }); }

    bool key(string_t &name)
    {
        if (m_builder)
            return m_builder->key(name);
        if (m_depth == 1)
            m_atKey = name == m_key;
        return true;
    }

    bool start_object(std::size_t size)
    {
        if (m_depth >= kMaxReplyDepth) {
            m_tooDeep = true;
            return false;
        }
        if (m_builder) {
            ++m_depth;
            return m_builder->start_object(size);
        }
        if (m_depth == 2 && m_inList && !m_error) {
            ++m_depth;
            m_element.emplace();
            m_builder.emplace(*m_element, false);
            m_elementDepth = m_depth;
            return m_builder->start_object(size);
        }
        valueStarts(Json::value_t::object);
        ++m_depth;
        return true;
    }

    bool end_object()
    {
        --m_depth;
        if (m_builder) {
            const bool ok = m_builder->end_object();
            if (m_depth == m_elementDepth - 1)
                elementEnds();
            return ok;
        }
        return true;
    }

    bool start_array(std::size_t size)
    {
        if (m_depth >= kMaxReplyDepth) {
            m_tooDeep = true;
            return false;
        }
        if (m_builder) {
            ++m_depth;
            return m_builder->start_array(size);
        }
        if (m_depth == 1 && m_atKey) {
            // A new occurrence of the key: replaces whatever an earlier one gave.
            m_atKey = false;
            m_inList = true;
            m_out.clear();
            m_error.reset();
            m_index = 0;
            ++m_depth;
            return true;
        }
        valueStarts(Json::value_t::array);
        ++m_depth;
        return true;
    }

    bool end_array()
    {
        --m_depth;
        if (m_builder)
            return m_builder->end_array();
        if (m_depth == 1)
            m_inList = false;
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

private:
    template<class Forward>
    bool scalar(Json::value_t kind, Forward forward)
    {
        if (m_builder)
            return forward();
        valueStarts(kind);
        return true;
    }

    // A value that is not an element being built, seen at m_depth before it is entered.
    void valueStarts(Json::value_t kind)
    {
        if (m_depth == 0 && kind != Json::value_t::object) {
            m_error = DecodeError("the reply", "an object", JsonObjectReader::kindOf(Json(kind)));
        } else if (m_depth == 1 && m_atKey) {
            m_atKey = false;
            m_out.clear();
            m_error.reset();
            if (kind != Json::value_t::null)
                m_error = DecodeError(JsonObjectReader::quoted(m_key), "a list", JsonObjectReader::kindOf(Json(kind)));
        } else if (m_depth == 2 && m_inList) {
            if (!m_error)
                m_error = DecodeError(JsonObjectReader::itemOf(m_index, m_key), "an object",
                                      JsonObjectReader::kindOf(Json(kind)));
            ++m_index;
        }
    }

    void elementEnds()
    {
        m_builder.reset();
        try {
            m_out.append(T::fromJson(*m_element));
        } catch (const DecodeError &error) {
            m_error = error.within(JsonObjectReader::itemOf(m_index, m_key));
        }
        m_element.reset();
        ++m_index;
    }

    std::string m_key;
    QList<T> m_out;
    std::optional<DecodeError> m_error;
    std::optional<Json> m_element;
    std::optional<nlohmann::detail::json_sax_dom_parser<Json>> m_builder;
    int m_depth = 0;
    int m_elementDepth = 0;
    std::size_t m_index = 0;
    bool m_atKey = false;
    bool m_inList = false;
    bool m_tooDeep = false;
};

template<class T>
QList<T> decodeListBody(std::string_view body, std::string_view key)
{
    StreamedList<T> handler(key);
    const bool parsed = saxParse(body, handler);
    return handler.finish(parsed, body.empty());
}
