// The token-expiry check on arbitrary tokens and clocks: it must never crash and, for one token,
// validity can only end as time goes on.
#include "core/storage/TokenValidity.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qint64 now = 0;
    if (size >= sizeof now) {
        std::memcpy(&now, data, sizeof now);
        data += sizeof now;
        size -= sizeof now;
    }
    const QString token = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const bool valid = isTokenValidAt(token, now);
    // Valid now means valid a second earlier too.
    if (valid && now > std::numeric_limits<qint64>::min() + 1000 && !isTokenValidAt(token, now - 1000))
        std::abort();
    return 0;
}
