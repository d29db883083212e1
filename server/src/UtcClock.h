#pragma once

#include <cstdint>
#include <string>

namespace kestrova::server {

// Times are stored as ISO 8601 UTC text ("2026-03-05T09:30:00Z"), which sorts as it reads.
class UtcClock {
public:
    static int64_t nowSeconds();
    static std::string isoFromSeconds(int64_t seconds);
    static std::string dayFromSeconds(int64_t seconds); // "2026-03-05"
    static std::string nowIso() { return isoFromSeconds(nowSeconds()); }
    static std::string today() { return dayFromSeconds(nowSeconds()); }
};

} // namespace kestrova::server
