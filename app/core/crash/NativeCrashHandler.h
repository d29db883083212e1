#pragma once
#include "core/crash/EventBuilder.h"
#include "core/crash/EventOutbox.h"
#include "core/crash/Scrubber.h"

// Native crashes (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL on Linux; unhandled exceptions on
// Windows) write one minimal fatal event into the outbox, using only async-signal-safe calls:
// everything else is prepared by install(). The event is sent at the next start.
namespace NativeCrashHandler {
bool install(const EventBuilder &builder, const Scrubber &scrubber, EventOutbox &outbox);
void uninstall();
// A fatal path (std::terminate, qFatal) has already stored its event; the abort that follows
// must not store a second one.
void markFatalRecorded();
} // namespace NativeCrashHandler
