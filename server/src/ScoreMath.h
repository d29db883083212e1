#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace kestrova::server {

using ordered_json = nlohmann::ordered_json;

// Scoring rules shared by assignments and practice.
class ScoreMath {
public:
    // 0 to 100, rounded to two decimals; 0 for an empty test.
    static double percentage(int64_t correct, int64_t total);
    // Concept band: under 50 "weak", under 75 "average", else "strong" (on the unrounded value).
    static std::string band(int64_t correct, int64_t total);
    // Adds one marked question to a {"concept": {"correct", "total"}} tally, keeping first-seen order.
    static void tally(ordered_json &concepts, const std::string &conceptName, bool isCorrect);
};

} // namespace kestrova::server
