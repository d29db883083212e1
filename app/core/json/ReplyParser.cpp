/*
 * Parses a reply body through the RapidJSON bridge into nlohmann JSON, using the depth-limited
 * builder, and turns any failure into a DecodeError.
 */
#include "core/json/ReplyParser.h"

#include "core/json/DepthLimitedBuilder.h"
#include "core/json/SaxBridge.h"

#include <string>

DecodeError notJsonError(bool emptyBody)
{
    return DecodeError("the reply", "JSON", emptyBody ? "empty" : "something else");
}

DecodeError tooDeepError()
{
    return DecodeError("the reply", "nested at most " + std::to_string(kMaxReplyDepth) + " levels deep",
                       "nested deeper");
}

nlohmann::ordered_json parseReply(std::string_view body)
{
    nlohmann::ordered_json json;
    DepthLimitedBuilder builder(json);
    if (!saxParse(body, builder)) {
        // Depth is checked first, so a stop caused by depth is reported as such and not as text
        // that is not JSON.
        if (builder.tooDeep())
            throw tooDeepError();
        throw notJsonError(body.empty());
    }
    return json;
}
