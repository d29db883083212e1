/*
 * Covers the two fatal paths that ordinary exception guards cannot reach, std::terminate and
 * qFatal, and records each as an unhandled "fatal" event through a process-wide recorder.
 * install() chains to the handlers it replaces and uninstall() restores them. recordFatal()
 * records at most once while installed, then tells the native handler so that the abort which
 * follows stores nothing more.
 */
#include "core/crash/FatalHooks.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/StackCapture.h"

#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <exception>

namespace {

std::shared_ptr<EventRecorder> g_recorder;
std::atomic<bool> g_entered{false};
std::terminate_handler g_previousTerminate = nullptr;
QtMessageHandler g_previousMessageHandler = nullptr;
bool g_installed = false;

void recordFatal(EventBuilder::Exception exception)
{
    // exchange() lets only the first fatal path through, even when recording itself ends in
    // terminate or qFatal.
    if (g_entered.exchange(true) || !g_recorder)
        return;
    exception.handled = false;
    if (g_recorder->record(exception, StackCapture::currentFrames(2), "fatal"))
        NativeCrashHandler::markFatalRecorded();
}

[[noreturn]] void onTerminate()
{
    try {
        EventBuilder::Exception exception;
        if (const std::exception_ptr current = std::current_exception()) {
            exception = EventBuilder::describe(current);
        } else {
            exception.type = "std::terminate";
            exception.value = "terminate called without an active exception";
        }
        exception.mechanism = "terminate";
        recordFatal(std::move(exception));
    } catch (...) {
    }
    // The replaced handler runs next; abort() follows in case it returns.
    if (g_previousTerminate)
        g_previousTerminate();
    std::abort();
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        try {
            EventBuilder::Exception exception;
            exception.type = "qFatal";
            exception.value = message.toStdString();
            exception.mechanism = "qfatal";
            recordFatal(std::move(exception));
        } catch (...) {
        }
    }
    // Every message, fatal or not, is still passed on to the handler this one replaced.
    if (g_previousMessageHandler)
        g_previousMessageHandler(type, context, message);
}

} // namespace

namespace FatalHooks {

void install(std::shared_ptr<EventRecorder> recorder)
{
    g_recorder = std::move(recorder);
    // Repeat calls only swap the recorder; the hooks and the reset of the entry flag happen once.
    if (g_installed)
        return;
    g_entered = false;
    g_previousTerminate = std::set_terminate(&onTerminate);
    g_previousMessageHandler = qInstallMessageHandler(&onMessage);
    g_installed = true;
}

void uninstall()
{
    if (!g_installed)
        return;
    std::set_terminate(g_previousTerminate);
    const QtMessageHandler current = qInstallMessageHandler(g_previousMessageHandler);
    if (current != &onMessage) // someone installed theirs after ours: keep it
        qInstallMessageHandler(current);
    g_previousTerminate = nullptr;
    g_previousMessageHandler = nullptr;
    g_recorder.reset();
    g_installed = false;
}

} // namespace FatalHooks
