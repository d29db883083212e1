#pragma once
#include <nlohmann/json.hpp>

// One concept's tally as the practice screens draw it, from the undecoded value the server sent
// (expected {"correct": n, "total": n}). Numbers lose their fraction; a missing, null or
// non-numeric count, or a value that is not an object, counts as 0.
struct ConceptTally
{
    int correct = 0;
    int total = 0;

    static ConceptTally of(const nlohmann::ordered_json &value);

    // correct / total, or 0 when total is under 1 (a ratio above 1 is kept).
    double ratio() const { return total < 1 ? 0.0 : double(correct) / double(total); }
    double percent() const { return ratio() * 100.0; }
};
