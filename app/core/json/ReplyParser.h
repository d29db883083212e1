#pragma once
#include "core/json/DecodeError.h"

#include <nlohmann/json.hpp>
#include <string_view>

// Our replies nest a handful of levels. Anything deeper is refused while parsing: copying or
// comparing a deeply nested value recurses, and a hostile reply must not exhaust the stack.
inline constexpr int kMaxReplyDepth = 64;

// A reply body as JSON; a body that is not JSON at all, or is nested deeper than
// kMaxReplyDepth, fails with DecodeError like any other reply of the wrong shape.
nlohmann::ordered_json parseReply(std::string_view body);

// The errors parseReply gives, shared with the element-by-element list decoder.
DecodeError notJsonError(bool emptyBody);
DecodeError tooDeepError();
