#pragma once
#include "core/crash/EventBuilder.h"
#include "core/crash/Scrubber.h"

#include <string>

// A complete fatal event as text, made in advance, with two holes a crash handler fills
// without allocating: the time of the crash and the stack frames.
// Written as: head + TIMESTAMP + middle + {"frames":[...]} + tail.
struct CrashEventTemplate {
    std::string head;
    std::string middle;
    std::string tail;

    static CrashEventTemplate make(const EventBuilder &builder, const Scrubber &scrubber,
                                   const std::string &eventId, const std::string &mechanism,
                                   const std::string &type,
                                   const std::string &value, int code);
};
