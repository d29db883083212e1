/*
 * Reads the system clock as whole seconds since the Unix epoch and formats such counts as UTC text
 * through gmtime_r and strftime into a 32-byte buffer.
 */
#include "UtcClock.h"

#include <chrono>
#include <ctime>

namespace kestrova::server {

int64_t UtcClock::nowSeconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

static std::string format(int64_t seconds, const char *pattern)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    const size_t n = std::strftime(buf, sizeof buf, pattern, &tm);
    // strftime returns 0 when the text does not fit, which gives an empty string.
    return {buf, n};
}

std::string UtcClock::isoFromSeconds(int64_t seconds) { return format(seconds, "%Y-%m-%dT%H:%M:%SZ"); }

std::string UtcClock::dayFromSeconds(int64_t seconds) { return format(seconds, "%Y-%m-%d"); }

} // namespace kestrova::server
