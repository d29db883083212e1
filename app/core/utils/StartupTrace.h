#pragma once
#include <QLoggingCategory>

// A development trace of the start-up, off unless the logging category is enabled:
//   QT_LOGGING_RULES="kestrova.startup.debug=true"
// Each mark logs one line: the time since main() began and the reading of the monotonic clock
// (CLOCK_MONOTONIC on Linux), so a benchmark that started the process can place every phase on
// its own clock, process start included. A mark costs one branch when the category is off.
Q_DECLARE_LOGGING_CATEGORY(lcStartup)

namespace StartupTrace {
// The first statement of main(): the clock of every later mark starts here.
void begin();
// Logs the phase just reached (safe from any thread).
void mark(const char *phase);
void mark(const QString &phase);
} // namespace StartupTrace
