/*
 * Computes scores for marked answers: a percentage rounded to two places, a three-way band decided
 * by integer comparisons, and a running per-concept JSON tally of correct and total counts.
 */
#include "ScoreMath.h"

#include <cmath>

namespace kestrova::server {

double ScoreMath::percentage(int64_t correct, int64_t total)
{
    if (total <= 0)
        return 0.0;
    // Example: 2 of 3 gives round(6666.67) / 100 = 66.67.
    return std::round(10000.0 * static_cast<double>(correct) / static_cast<double>(total)) / 100.0;
}

std::string ScoreMath::band(int64_t correct, int64_t total)
{
    // Integer comparison avoids rounding at the edges: correct/total < 1/2 and < 3/4.
    if (total <= 0 || correct * 2 < total)
        return "weak";
    // For 7 of 10: 14 is not under 10, but 28 is under 30, so the band is average.
    if (correct * 4 < total * 3)
        return "average";
    return "strong";
}

void ScoreMath::tally(ordered_json &concepts, const std::string &conceptName, bool isCorrect)
{
    if (!concepts.contains(conceptName))
        concepts[conceptName] = ordered_json{{"correct", 0}, {"total", 0}};
    ordered_json &entry = concepts[conceptName];
    entry["total"] = entry["total"].get<int64_t>() + 1;
    if (isCorrect)
        entry["correct"] = entry["correct"].get<int64_t>() + 1;
}

} // namespace kestrova::server
