/*
 * Registers a top-level filter for unhandled structured exceptions that writes one crash event
 * file from a template prepared by install(), then defers to the filter that was set before.
 * Because the exception code is known only at crash time, the template names the exception
 * generically, and the single frame is the faulting address. The file is written as ".tmp" and
 * moved over the final name, so readers only see complete events.
 */
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/CrashEventTemplate.h"

#include <QDateTime>
#include <QDir>

#include <atomic>
#include <cstring>
#include <string>

#include <windows.h>

namespace {

// Prepared at install; the filter only formats numbers and writes bytes.
CrashEventTemplate g_event;
std::wstring g_tmpPath;
std::wstring g_finalPath;
// The filter that SetUnhandledExceptionFilter returned at install. It is called after writing, and
// restored by uninstall().
LPTOP_LEVEL_EXCEPTION_FILTER g_previous = nullptr;
std::atomic<bool> g_fatalRecorded{false};
// exchange(true) lets only the first thread that reaches the filter write the file.
std::atomic<bool> g_entered{false};
bool g_installed = false;

// Resumes after partial writes and gives up on a failed or zero-byte write.
void writeAll(HANDLE file, const char *data, size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, DWORD(size), &written, nullptr) || written == 0)
            return;
        data += written;
        size -= written;
    }
}

// Same digit formatter as on POSIX: at least one digit, lowercase hex, no terminating zero.
size_t formatNumber(unsigned long long value, unsigned base, char *out)
{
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

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS *info)
{
    if (!g_entered.exchange(true) && !g_fatalRecorded) {
        // Share mode 0 and CREATE_ALWAYS open the temporary file exclusively and truncate what an
        // earlier attempt left.
        HANDLE file = CreateFileW(g_tmpPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            FILETIME ft;
            GetSystemTimeAsFileTime(&ft);
            const unsigned long long ticks =
                (static_cast<unsigned long long>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
            // FILETIME counts 100 ns ticks since 1601. Dividing by 10000 gives milliseconds, and
            // the subtraction moves them to the Unix epoch.
            const unsigned long long ms = ticks / 10000ULL - 11644473600000ULL;
            char stamp[40];
            size_t len = formatNumber(ms / 1000, 10, stamp);
            stamp[len++] = '.';
            const unsigned long long rest = ms % 1000;
            // The three fixed digits keep leading zeros; for example, a remainder of 7 becomes
            // "007".
            stamp[len++] = char('0' + rest / 100);
            stamp[len++] = char('0' + rest / 10 % 10);
            stamp[len++] = char('0' + rest % 10);

            // Only the exception address is known here, so the frames list holds a single frame,
            // or 0x0 when no record was passed.
            char frames[64] = "{\"frames\":[{\"instruction_addr\":\"0x";
            size_t flen = strlen(frames);
            const auto address = reinterpret_cast<unsigned long long>(
                info && info->ExceptionRecord ? info->ExceptionRecord->ExceptionAddress : nullptr);
            flen += formatNumber(address, 16, frames + flen);
            memcpy(frames + flen, "\"}]}", 4);
            flen += 4;

            writeAll(file, g_event.head.data(), g_event.head.size());
            writeAll(file, stamp, len);
            writeAll(file, g_event.middle.data(), g_event.middle.size());
            writeAll(file, frames, flen);
            writeAll(file, g_event.tail.data(), g_event.tail.size());
            FlushFileBuffers(file);
            CloseHandle(file);
            MoveFileExW(g_tmpPath.c_str(), g_finalPath.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    }
    // With no earlier filter, EXCEPTION_CONTINUE_SEARCH lets the system's default crash handling
    // proceed.
    return g_previous ? g_previous(info) : EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

namespace NativeCrashHandler {

// Idempotent while installed. It returns false only when the outbox directory cannot be created.
bool install(const EventBuilder &builder, const Scrubber &scrubber, EventOutbox &outbox)
{
    if (g_installed)
        return true;
    if (!outbox.ensureDirectory())
        return false;
    const std::string eventId = EventBuilder::newEventId();
    const QString path = QDir::toNativeSeparators(
        outbox.crashFilePath(eventId, QDateTime::currentMSecsSinceEpoch()));
    g_finalPath = path.toStdWString();
    g_tmpPath = g_finalPath + L".tmp";
    // The exception code is known only in the crash; the event names the kind generically.
    g_event = CrashEventTemplate::make(builder, scrubber, eventId, "seh", "EXCEPTION",
                                       "Unhandled structured exception", 0);
    g_previous = SetUnhandledExceptionFilter(&onUnhandledException);
    g_installed = true;
    return true;
}

void uninstall()
{
    if (!g_installed)
        return;
    // Puts back the filter that install() replaced.
    SetUnhandledExceptionFilter(g_previous);
    g_previous = nullptr;
    g_installed = false;
}

void markFatalRecorded()
{
    g_fatalRecorded = true;
}

} // namespace NativeCrashHandler
