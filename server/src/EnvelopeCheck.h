#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrova::server {

// Structure of a crash-report envelope: a JSON object header line, then one or more items,
// each a JSON object header line with a string "type" and a payload of "length" bytes (or,
// without a length, up to the next newline). Nothing may follow the last item.
class EnvelopeCheck {
public:
    // Nothing when the envelope is well formed, else what is wrong with it.
    static std::optional<std::string> problem(std::string_view body);
};

} // namespace kestrova::server
