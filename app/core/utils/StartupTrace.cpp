/*
 * Timestamps start-up phases against a steady clock and logs each with the milliseconds since
 * begin() and the raw clock reading in nanoseconds.
 */
#include "core/utils/StartupTrace.h"

#include <chrono>

// With QtInfoMsg, info and higher are on by default but debug is off, so marks stay silent until
// the logging rules enable debug.
Q_LOGGING_CATEGORY(lcStartup, "kestrova.startup", QtInfoMsg)

namespace {
using Clock = std::chrono::steady_clock;
Clock::time_point g_main = Clock::now(); // replaced by begin(); this is only a fallback

void log(const QString &phase)
{
    const Clock::time_point now = Clock::now();
    const double sinceMain = std::chrono::duration<double, std::milli>(now - g_main).count();
    // Counted from the steady clock's own epoch, not wall time, so it lines up with other readings
    // of the same monotonic clock.
    const long long monotonicNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
    qCDebug(lcStartup, "%9.3f ms  %s  [monotonic %lld ns]", sinceMain, qUtf8Printable(phase), monotonicNs);
}
} // namespace

namespace StartupTrace {

void begin()
{
    // Reset before the check, so the baseline is set even while tracing is off.
    g_main = Clock::now();
    if (lcStartup().isDebugEnabled())
        log(QStringLiteral("main"));
}

void mark(const char *phase)
{
    if (lcStartup().isDebugEnabled())
        log(QString::fromUtf8(phase));
}

void mark(const QString &phase)
{
    if (lcStartup().isDebugEnabled())
        log(phase);
}

} // namespace StartupTrace
