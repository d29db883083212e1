/*
 * Checks a crash-report envelope with one cursor. The first line must be a JSON object. Each item
 * header line is then parsed and its payload skipped, by "length" bytes or else as the next line,
 * until the cursor reaches the end. The first rule broken returns its message.
 */
#include "EnvelopeCheck.h"

#include <nlohmann/json.hpp>

namespace kestrova::server {

namespace {
// Counted before each item is parsed, so the 33rd item header is refused unread.
constexpr size_t kMaxItems = 32;

// Reads the line at pos (without its newline) and moves pos past it.
std::string_view takeLine(std::string_view body, size_t &pos)
{
    // Without a newline the line runs to the end of the body and pos lands on body.size(), which
    // ends the item loop.
    const size_t end = body.find('\n', pos);
    const size_t stop = end == std::string_view::npos ? body.size() : end;
    const std::string_view line = body.substr(pos, stop - pos);
    pos = end == std::string_view::npos ? body.size() : end + 1;
    return line;
}

nlohmann::json objectLine(std::string_view line)
{
    // Bad JSON parses to a discarded value without throwing; it and any non-object become null, so
    // callers only need is_object().
    nlohmann::json j = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
    return j.is_object() ? j : nlohmann::json();
}
} // namespace

std::optional<std::string> EnvelopeCheck::problem(std::string_view body)
{
    size_t pos = 0;
    if (!objectLine(takeLine(body, pos)).is_object())
        return "Envelope header is not a JSON object";
    size_t items = 0;
    while (pos < body.size()) {
        if (++items > kMaxItems)
            return "Envelope has too many items";
        const nlohmann::json header = objectLine(takeLine(body, pos));
        const auto type = header.is_object() ? header.find("type") : header.end();
        if (!header.is_object() || type == header.end() || !type->is_string() || type->get<std::string>().empty())
            return "Envelope item header is malformed";
        const auto length = header.find("length");
        if (length == header.end()) {
            takeLine(body, pos);
            continue;
        }
        // pos never exceeds body.size(), so the subtraction cannot wrap. Example:
        // {"type":"t","length":5} followed by "hello" leaves 5 bytes, and pos moves to the end.
        if (!length->is_number_unsigned() || length->get<uint64_t>() > body.size() - pos)
            return "Envelope item length does not match its payload";
        pos += length->get<size_t>();
        // A payload must be followed by a newline unless it ends the body exactly.
        if (pos < body.size()) {
            if (body[pos] != '\n')
                return "Envelope item length does not match its payload";
            ++pos;
        }
    }
    if (items == 0)
        return "Envelope has no items";
    return std::nullopt;
}

} // namespace kestrova::server
