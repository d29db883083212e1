#pragma once
// RapidJSON's SSE2 string scan lets raw control characters 0x1A to 0x1F through.
#if defined(RAPIDJSON_SSE2) || defined(RAPIDJSON_SSE42)
#error "RapidJSON's SIMD string scans are not used for reply bodies"
#endif

#include <QUtf8StringView>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <rapidjson/reader.h>
#include <string>
#include <string_view>

// Feeds the events of RapidJSON's reader to a handler with nlohmann's SAX interface
// (json_sax_dom_parser and our own handlers). nlohmann's lexer reads a character at a time and
// was the slowest step of decoding a reply; RapidJSON tokenises the same text several times
// faster. With saxParse below it accepts the texts nlohmann's strict parser accepts (see there
// for the few it refuses) and reports the same values with the same number kinds.
template<class Handler>
class SaxBridge
{
public:
    using Json = nlohmann::ordered_json;
    using Ch = char;

    explicit SaxBridge(Handler &handler) : m_handler(handler) {}

    bool Null() { return m_handler.null(); }
    bool Bool(bool value) { return m_handler.boolean(value); }
    // Numbers come as their text (checked against the JSON grammar) and are read here, with
    // nlohmann's kinds: a number without fraction or exponent is unsigned, or signed when it has
    // a minus sign (including -0), unless it does not fit 64 bits; anything else is a double.
    bool RawNumber(const Ch *text, rapidjson::SizeType length, bool)
    {
        const char *end = text + length;
        if (std::string_view(text, length).find_first_of(".eE") == std::string_view::npos) {
            if (*text == '-') {
                Json::number_integer_t value;
                if (std::from_chars(text, end, value).ec == std::errc{})
                    return m_handler.number_integer(value);
            } else {
                Json::number_unsigned_t value;
                if (std::from_chars(text, end, value).ec == std::errc{})
                    return m_handler.number_unsigned(value);
            }
        }
        double value = 0.0;
        const auto read = std::from_chars(text, end, value);
        if (read.ec == std::errc::result_out_of_range) {
            // Too small for a double reads as zero; too large is refused, as nlohmann does.
            if (!belowDoubleRange(std::string_view(text, length)))
                return false;
            value = *text == '-' ? -0.0 : 0.0;
        } else if (read.ec != std::errc{} || read.ptr != end) {
            return false;
        }
        return m_handler.number_float(value, m_noText);
    }
    // Not called: numbers come as text.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(std::int64_t) { return false; }
    bool Uint64(std::uint64_t) { return false; }
    bool Double(double) { return false; }

    bool String(const Ch *text, rapidjson::SizeType length, bool)
    {
        if (hasSurrogate(text, length))
            return false;
        Json::string_t value(text, length);
        return m_handler.string(value);
    }

    bool Key(const Ch *text, rapidjson::SizeType length, bool)
    {
        if (hasSurrogate(text, length))
            return false;
        Json::string_t value(text, length);
        return m_handler.key(value);
    }

    bool StartObject() { return m_handler.start_object(std::size_t(-1)); }
    bool EndObject(rapidjson::SizeType) { return m_handler.end_object(); }
    bool StartArray() { return m_handler.start_array(std::size_t(-1)); }
    bool EndArray(rapidjson::SizeType) { return m_handler.end_array(); }

private:
    // For a number out of a double's range: whether it is below it (its first significant digit
    // stands after the decimal point, counting the exponent) rather than above.
    static bool belowDoubleRange(std::string_view number)
    {
        long long magnitude = 0; // position of the first significant digit, 1 = units
        bool seenPoint = false;
        bool significant = false;
        std::size_t i = number.front() == '-' ? 1 : 0;
        for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
            if (number[i] == '.') {
                seenPoint = true;
            } else if (!significant && number[i] == '0') {
                if (seenPoint)
                    --magnitude;
            } else {
                if (!significant)
                    magnitude += seenPoint ? 0 : 1;
                else if (!seenPoint)
                    ++magnitude;
                significant = true;
            }
        }
        long long exponent = 0;
        bool negative = false;
        if (i < number.size()) {
            ++i;
            if (number[i] == '+' || number[i] == '-')
                negative = number[i++] == '-';
            for (; i < number.size(); ++i)
                exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000LL);
        }
        return magnitude + (negative ? -exponent : exponent) <= 0;
    }

    // The text is checked as UTF-8 before parsing, so an encoded surrogate (ED A0..BF) in a value
    // can only come from a \u escape of an unpaired low surrogate, which RapidJSON lets through.
    static bool hasSurrogate(const Ch *text, std::size_t length)
    {
        const Ch *end = text + length;
        while ((text = static_cast<const Ch *>(std::memchr(text, 0xED, std::size_t(end - text))))) {
            if (end - text > 1 && static_cast<unsigned char>(text[1]) >= 0xA0)
                return true;
            ++text;
        }
        return false;
    }

    Handler &m_handler;
    const Json::string_t m_noText;
};

// Parses `text` as one JSON value (RFC 8259: UTF-8 checked, an initial byte order mark skipped,
// nothing but white space after the value) and reports it to `handler`, as
// nlohmann::ordered_json::sax_parse(text, &handler) does. It is stricter on texts no service
// sends: a NUL byte anywhere fails (nlohmann takes one outside a string as the end of the text),
// and so do a zero written with an exponent past a double's range (0e400) and, written out in 309
// digits, the very largest doubles. False when the text is not JSON or the handler stopped the
// parse.
template<class Handler>
bool saxParse(std::string_view text, Handler &handler)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The reader decodes strings in place, in a NUL-terminated copy of the text. In place and with
    // numbers as text it needs no buffer of its own (its buffer's first use is undefined
    // behaviour in this RapidJSON version). Its UTF-8 check reads up to three bytes past a cut-off
    // sequence at the end: the copy has NUL bytes for them.
    std::string copy(text);
    copy.append(4, '\0');
    rapidjson::InsituStringStream stream(copy.data());
    SaxBridge<Handler> bridge(handler);
    rapidjson::Reader reader;
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
    // UTF-8 is checked at once, not character by character in the reader (Qt's check takes long
    // runs of ASCII a block at a time). A text that fails it is still read, checking as it goes,
    // so that the handler meets the same first fault as with nlohmann (nesting too deep before
    // the bad byte, say).
    if (!QUtf8StringView(text.data(), qsizetype(text.size())).isValidUtf8()) {
        reader.template Parse<flags | rapidjson::kParseValidateEncodingFlag>(stream, bridge);
        return false;
    }
    // A NUL byte in the text ends the reader's input early: only a text read to its end counts.
    return !reader.template Parse<flags>(stream, bridge).IsError() && stream.Tell() == text.size();
}
