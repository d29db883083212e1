#pragma once
#include <QString>

#include <exception>

// What the app hands to crash reporting. Our own client implements it (HttpCrashReporter);
// a packaged SDK could take its place behind the same calls.
class CrashReporter
{
public:
    virtual ~CrashReporter() = default;

    // An exception caught at one of our boundaries (fire-and-forget tasks, event handlers).
    virtual void captureException(std::exception_ptr error, const char *where) = 0;
    // A screen came on top; starts its performance transaction.
    virtual void screenShown(const QString &name) = 0;
    // One finished HTTP call, as a span of the open transaction. status 0: no reply.
    virtual void httpSpan(const QString &method, const QString &pathWithoutQuery, int status,
                          qint64 durationMs) = 0;
    // A value that must be cut from every report from now on (e.g. the session token).
    virtual void addSecret(const QString &secret) = 0;
};
