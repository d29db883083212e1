/*
 * Reads a concept's correct and total counts from raw JSON, clamping any number into int range
 * rather than rejecting it.
 */
#include "features/student/practice/ConceptTally.h"

#include <cmath>
#include <limits>

namespace {
int countOf(const nlohmann::ordered_json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return 0;
    // Unsigned values only need the upper limit, so 3000000000 becomes 2147483647. Signed values
    // are clamped at both ends.
    if (found->is_number_integer()) {
        // Kept inside int: a huge count from the server must not wrap around.
        if (found->is_number_unsigned())
            return int(std::min<std::uint64_t>(found->get<std::uint64_t>(), std::numeric_limits<int>::max()));
        const auto value = found->get<std::int64_t>();
        return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    // Floating values lose their fraction toward zero: 2.9 gives 2 and -2.9 gives -2. Infinity and
    // NaN give 0.
    const double value = std::trunc(found->get<double>());
    if (!std::isfinite(value))
        return 0;
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
} // namespace

ConceptTally ConceptTally::of(const nlohmann::ordered_json &value)
{
    if (!value.is_object())
        return {};
    return {countOf(value, "correct"), countOf(value, "total")};
}
