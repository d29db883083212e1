#pragma once
#include "core/crash/CrashReportingOptions.h"

#include <QString>

#include <exception>

class CrashReporter;

// The app's crash reporting. main() calls init() first: it installs the crash handlers and
// returns at once; sending starts after the event loop does. Empty DSN: everything here is
// a no-op and nothing is sent or written.
namespace CrashReporting {

// May run before the application object exists (set the organisation and application names
// first: the outbox lives in the app's data directory). Returns whether reporting is on.
bool init(const CrashReportingOptions &options = CrashReportingOptions::fromBuildSettings());
// Removes the handlers and the reporter (end of main, tests).
void shutdown();
bool isEnabled();
// The live reporter, or nullptr (disabled, or no event loop yet).
CrashReporter *reporter();

void captureException(std::exception_ptr error, const char *where);
void screenShown(const QString &name);
void httpSpan(const QString &method, const QString &pathWithoutQuery, int status,
              qint64 durationMs);
void addSecret(const QString &secret);

} // namespace CrashReporting
