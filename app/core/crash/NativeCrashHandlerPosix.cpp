/*
 * Installs handlers for five fatal signals and, on the first one, writes a crash event file before
 * passing the signal on to the handler that was there before. install() builds every piece in
 * advance: the file paths, the shared event template, and one exception head per signal. It also
 * warms up backtrace, sets an alternate stack and registers onSignal. onSignal() finds the
 * signal's slot and writes the event once, unless markFatalRecorded() already reported the crash.
 * It then restores the previous disposition and re-raises. The file is written as ".tmp" and
 * renamed, so the outbox only ever sees complete files.
 */
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/CrashEventTemplate.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#if defined(__GLIBC__)
#include <execinfo.h>
#endif

namespace {

// One entry per handled signal. exceptionHead is filled by install(), and previous keeps the
// disposition to restore in uninstall() or to hand the signal on to.
struct SignalSlot {
    int number;
    const char *name;
    const char *description;
    std::string exceptionHead;
    struct sigaction previous;
    bool installed = false;
};

std::array<SignalSlot, 5> g_slots = {{
    {SIGSEGV, "SIGSEGV", "Segmentation fault", {}, {}},
    {SIGABRT, "SIGABRT", "Aborted", {}, {}},
    {SIGBUS, "SIGBUS", "Bus error", {}, {}},
    {SIGFPE, "SIGFPE", "Floating-point exception", {}, {}},
    {SIGILL, "SIGILL", "Illegal instruction", {}, {}},
}};

// Everything the handler touches is made before a crash can happen.
CrashEventTemplate g_event;
// Both paths are fixed at install, so every crash in one run goes to the same event id and file.
std::string g_tmpPath;
std::string g_finalPath;
constexpr int maxFrames = 64;
// Buffer for the frames JSON, filled by formatFrames during a crash.
char g_framesText[maxFrames * 40 + 32];
std::array<char, 1 << 16> g_altStack;
// Set on the first handled signal, so a second fatal signal raised while writing only hands itself
// on.
volatile std::sig_atomic_t g_entered = 0;
std::atomic<bool> g_fatalRecorded{false};
bool g_installed = false;

// Loops because write may take only part of the buffer. It stops silently on an error or on a
// zero-byte write, since a crashing process has nowhere to report the failure.
void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0)
            return;
        data += n;
        size -= size_t(n);
    }
}

// Formats `value` in base 10 or 16 into `out` (no terminating zero); returns the length.
size_t formatNumber(unsigned long long value, unsigned base, char *out)
{
    // 24 digits cover any 64-bit value in base 10 (at most 20). The do-while writes "0" for zero;
    // for example, 255 in base 16 gives "ff" and length 2.
    char reversed[24];
    size_t n = 0;
    do {
        const unsigned digit = unsigned(value % base);
        reversed[n++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
        value /= base;
    } while (value != 0 && n < sizeof reversed);
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

// Writes {"frames":[...]} with one hex instruction address per captured frame. Without glibc the
// list stays empty.
size_t formatFrames(char *out)
{
    size_t len = 0;
    auto put = [&](const char *text) {
        const size_t n = std::strlen(text);
        std::memcpy(out + len, text, n);
        len += n;
    };
    put("{\"frames\":[");
#if defined(__GLIBC__)
    void *addresses[maxFrames];
    const int count = backtrace(addresses, maxFrames);
    bool first = true;
    // backtrace puts the innermost frame at index 0, so walking from count-1 down emits the
    // outermost call first.
    for (int i = count - 1; i >= 0; --i) { // outermost call first
        if (!first)
            put(",");
        first = false;
        put("{\"instruction_addr\":\"0x");
        len += formatNumber(reinterpret_cast<unsigned long long>(addresses[i]), 16, out + len);
        put("\"}");
    }
#endif
    put("]}");
    return len;
}

void writeEvent(const SignalSlot &slot)
{
    const int fd = ::open(g_tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    char stamp[48];
    // The timestamp is "seconds.millis" with the millis padded to three digits; for example, 12 s
    // and 5,000,000 ns give "12.005".
    size_t stampLen = formatNumber((unsigned long long)now.tv_sec, 10, stamp);
    stamp[stampLen++] = '.';
    char millis[4];
    const size_t msLen = formatNumber((unsigned long long)(now.tv_nsec / 1000000), 10, millis);
    for (size_t i = msLen; i < 3; ++i)
        stamp[stampLen++] = '0';
    std::memcpy(stamp + stampLen, millis, msLen);
    stampLen += msLen;

    // Pieces are written in the order head, timestamp, middle, exception head, frames, tail,
    // matching the split CrashEventTemplate made at install.
    const size_t framesLen = formatFrames(g_framesText);
    writeAll(fd, g_event.head.data(), g_event.head.size());
    writeAll(fd, stamp, stampLen);
    writeAll(fd, g_event.middle.data(), g_event.middle.size());
    writeAll(fd, slot.exceptionHead.data(), slot.exceptionHead.size());
    writeAll(fd, g_framesText, framesLen);
    writeAll(fd, g_event.tail.data(), g_event.tail.size());
    ::fsync(fd);
    ::close(fd);
    ::rename(g_tmpPath.c_str(), g_finalPath.c_str());
}

void onSignal(int number, siginfo_t *, void *)
{
    SignalSlot *slot = nullptr;
    for (auto &s : g_slots) {
        if (s.number == number)
            slot = &s;
    }
    // Writes only for a known signal, only once per process, and not when the crash was already
    // recorded through markFatalRecorded.
    if (!g_entered && slot) {
        g_entered = 1;
        if (!g_fatalRecorded.load(std::memory_order_relaxed))
            writeEvent(*slot);
    }
    // Hand the signal on to whoever had it before (by default: end the process).
    if (slot)
        sigaction(number, &slot->previous, nullptr);
    else
        signal(number, SIG_DFL);
    // The handled signal is blocked while this handler runs, so the raised signal is delivered to
    // the restored disposition as soon as the handler returns.
    raise(number);
}

} // namespace

namespace NativeCrashHandler {

// Calling it again while installed returns true without doing anything. It returns false only when
// the outbox directory cannot be made.
bool install(const EventBuilder &builder, const Scrubber &scrubber, EventOutbox &outbox)
{
    if (g_installed)
        return true;
    if (!outbox.ensureDirectory())
        return false;
    const std::string eventId = EventBuilder::newEventId();
    g_finalPath = QFile::encodeName(
                      outbox.crashFilePath(eventId, QDateTime::currentMSecsSinceEpoch()))
                      .toStdString();
    g_tmpPath = g_finalPath + ".tmp";
    g_event = CrashEventTemplate::common(builder, scrubber, eventId);
    for (auto &slot : g_slots)
        slot.exceptionHead = CrashEventTemplate::exceptionHead(scrubber, "signal", slot.name,
                                                               slot.description, slot.number);
#if defined(__GLIBC__)
    // The first call loads the unwinder, which allocates: do it now, not in a crash.
    void *warmUp[4];
    backtrace(warmUp, 4);
#endif
    // A stack overflow leaves no stack to run the handler on.
    stack_t alt{};
    alt.ss_sp = g_altStack.data();
    alt.ss_size = g_altStack.size();
    sigaltstack(&alt, nullptr);

    // A signal whose sigaction call fails is marked not installed, so uninstall() leaves its
    // disposition alone.
    for (auto &slot : g_slots) {
        struct sigaction action {};
        action.sa_sigaction = &onSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        slot.installed = sigaction(slot.number, &action, &slot.previous) == 0;
    }
    // Resets the once-only flags so a reinstall after uninstall() can record a crash again.
    g_entered = 0;
    g_fatalRecorded = false;
    g_installed = true;
    return true;
}

// Restores each previous disposition that install() replaced. The alternate stack stays
// registered.
void uninstall()
{
    if (!g_installed)
        return;
    for (auto &slot : g_slots) {
        if (slot.installed)
            sigaction(slot.number, &slot.previous, nullptr);
        slot.installed = false;
    }
    g_installed = false;
}

// Called once a fatal error has been reported by other means, so the signal handler does not write
// a second event for it.
void markFatalRecorded()
{
    g_fatalRecorded = true;
}

} // namespace NativeCrashHandler
