/*
 * Parses a reply body with exceptions off and turns a discarded result into DecodeError, naming an
 * empty body apart from other text that is not JSON.
 */
#include "shared/models/ReplyParser.h"

#include "shared/models/DecodeError.h"

nlohmann::ordered_json parseReply(std::string_view body)
{
    auto json = nlohmann::ordered_json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
        throw DecodeError("the reply", "JSON", body.empty() ? "empty" : "something else");
    return json;
}
