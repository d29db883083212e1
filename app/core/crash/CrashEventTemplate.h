#pragma once
#include "core/crash/EventBuilder.h"
#include "core/crash/Scrubber.h"

#include <string>

// A complete fatal event as text, made in advance, with holes a crash handler fills without
// allocating: the time of the crash, the exception and the stack frames.
// Written as: head + TIMESTAMP + middle + exceptionHead + {"frames":[...]} + tail.
struct CrashEventTemplate {
    std::string head;
    std::string middle;
    std::string tail;

    // Everything but the exception; made once for every kind of crash.
    static CrashEventTemplate common(const EventBuilder &builder, const Scrubber &scrubber,
                                     const std::string &eventId);
    // The exception's text up to its stack frames, one per kind of crash (`code` is the signal
    // number for the "signal" mechanism).
    static std::string exceptionHead(const Scrubber &scrubber, const std::string &mechanism,
                                     const std::string &type, const std::string &value, int code);
    // A template for a single kind of crash: the exception written into `middle`.
    static CrashEventTemplate make(const EventBuilder &builder, const Scrubber &scrubber,
                                   const std::string &eventId, const std::string &mechanism,
                                   const std::string &type,
                                   const std::string &value, int code);
};
