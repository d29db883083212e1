/*
 * Builds and prints one log line per request. markStart stamps a thread-local start time, line
 * measures the time since that stamp and clears it, and write prints the line to stderr. markStart
 * must run on the same thread before line, or the duration reads 0.0 ms.
 */
#include "RequestLog.h"

#include "UtcClock.h"

#include <chrono>
#include <cstdio>
#include <mutex>

namespace kestrova::server {

namespace {
// The front runs the whole of one request (routing, handler, log line) on one thread.
thread_local std::chrono::steady_clock::time_point startedAt{};

// Replaces bytes outside 0x20..0x7E with '?' so control characters and newlines cannot split a log
// line. Output is cut at max characters, and "..." is added only when input remains: a
// 250-character path logs 200 characters plus "...", while one of exactly 200 logs whole.
std::string printable(const std::string &s, size_t max)
{
    std::string out;
    for (unsigned char c : s) {
        if (out.size() >= max) {
            out += "...";
            break;
        }
        out.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return out;
}
} // namespace

void RequestLog::markStart() { startedAt = std::chrono::steady_clock::now(); }

std::string RequestLog::line(const std::string &method, const std::string &path, int status)
{
    double ms = 0.0;
    if (startedAt != std::chrono::steady_clock::time_point{})
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startedAt).count();
    // Clearing the stamp makes a later line on this thread without markStart report 0.0 rather
    // than a stale time.
    startedAt = {};
    char timing[32];
    std::snprintf(timing, sizeof timing, "%.1f ms", ms);
    return UtcClock::nowIso() + " " + printable(method, 10) + " " + printable(path, 200) + " " + std::to_string(status) + " "
        + timing;
}

void RequestLog::write(const std::string &method, const std::string &path, int status)
{
    // The line is formatted outside the lock; only the print is serialized, so lines from
    // different threads do not interleave.
    static std::mutex mutex;
    const std::string text = line(method, path, status);
    std::lock_guard guard(mutex);
    std::fprintf(stderr, "%s\n", text.c_str());
}

} // namespace kestrova::server
