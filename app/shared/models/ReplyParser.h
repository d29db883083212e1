#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

// A reply body as JSON; a body that is not JSON at all fails with DecodeError like any other
// reply of the wrong shape.
nlohmann::ordered_json parseReply(std::string_view body);
