#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

using ordered_json = nlohmann::ordered_json;

// The JSON type a client reads under one key. "OrNull" kinds also accept null;
// Int means a number without a fraction, as the client's records require.
enum class Kind { String, StringOrNull, Int, IntOrNull, Number, NumberOrNull, Bool, StringList, StringListOrNull, Object, ObjectOrNull, Array, StringMapOrNull, Tally };

using Shape = std::vector<std::pair<std::string, Kind>>;

// Empty when every key of the shape is present with its kind; else what is wrong.
std::string shapeMismatch(const ordered_json &value, const Shape &shape);
// Applies the shape to every element of an array.
std::string listMismatch(const ordered_json &value, const Shape &shape);
