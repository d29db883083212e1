/*
 * Keeps one process-wide reporting state, created by init() and dropped by shutdown(); whether it
 * exists is what isEnabled() reports. The network reporter needs the application object, so it is
 * made either at once or by a pre-routine when that object is built, and a post-routine deletes it
 * as the object goes. The free functions forward to the reporter while it lives; captureException
 * otherwise records through the recorder for a later run, and addSecret goes straight to the
 * scrubber.
 */
#include "core/crash/CrashReporting.h"
#include "core/crash/FatalHooks.h"
#include "core/crash/HttpCrashReporter.h"
#include "core/crash/NativeCrashHandler.h"
#include "core/crash/StackCapture.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

struct State {
    CrashReportingOptions options;
    std::optional<Dsn> dsn;
    std::shared_ptr<EventRecorder> recorder;
    // Guarded pointer: it turns null once the reporter is deleted, so reporter() and
    // captureException() see that it is gone.
    QPointer<HttpCrashReporter> reporter;
};

std::unique_ptr<State> g_state;
// Qt's pre- and post-routine lists are added to only once, even across shutdown() and a second
// init().
bool g_routinesAdded = false;

void createReporter()
{
    if (!g_state || g_state->reporter || !QCoreApplication::instance())
        return;
    g_state->reporter = new HttpCrashReporter(g_state->options, *g_state->dsn, g_state->recorder);
    g_state->reporter->start();
}

void destroyReporter()
{
    // The application object is going: so do our network objects. Later reports are stored
    // for the next start.
    if (g_state && g_state->reporter)
        delete g_state->reporter.data();
}

} // namespace

namespace CrashReporting {

bool init(const CrashReportingOptions &options)
{
    if (g_state)
        return true;
    if (options.dsn.trimmed().isEmpty())
        return false;
    std::optional<Dsn> dsn = Dsn::parse(options.dsn);
    if (!dsn) {
        qWarning("Crash reporting is off: its address is not a valid https address");
        return false;
    }
    try {
        auto state = std::make_unique<State>();
        state->options = options;
        state->dsn = std::move(dsn);
        state->recorder = std::make_shared<EventRecorder>(options, std::make_shared<Scrubber>());
        if (options.installCrashHandlers) {
            NativeCrashHandler::install(state->recorder->builder(), state->recorder->scrubber(),
                                        state->recorder->outbox());
            FatalHooks::install(state->recorder);
        }
        // Set only after every step succeeded; a throw anywhere above leaves reporting off.
        g_state = std::move(state);
    } catch (...) {
        return false;
    }
    if (!g_routinesAdded) {
        g_routinesAdded = true;
        qAddPostRoutine(&destroyReporter);
        // With the application already built a pre-routine would never run; the createReporter()
        // call below covers that case.
        if (!QCoreApplication::instance())
            qAddPreRoutine(&createReporter);
    }
    createReporter();
    return true;
}

void shutdown()
{
    if (!g_state)
        return;
    destroyReporter();
    // The handlers were given the recorder's builder, scrubber and outbox, so they are removed
    // before the state that owns them is reset.
    NativeCrashHandler::uninstall();
    FatalHooks::uninstall();
    g_state.reset();
}

bool isEnabled()
{
    return g_state != nullptr;
}

CrashReporter *reporter()
{
    return g_state ? g_state->reporter.data() : nullptr;
}

void captureException(std::exception_ptr error, const char *where)
{
    if (!g_state)
        return;
    if (g_state->reporter) {
        g_state->reporter->captureException(error, where);
        return;
    }
    // No event loop (yet or any more): keep it for the next start.
    EventBuilder::Exception exception = EventBuilder::describe(error);
    exception.mechanism = "boundary";
    exception.where = where ? where : "";
    g_state->recorder->record(exception, StackCapture::currentFrames(2), "error");
}

void screenShown(const QString &name)
{
    if (CrashReporter *r = reporter())
        r->screenShown(name);
}

void httpSpan(const QString &method, const QString &pathWithoutQuery, int status,
              qint64 durationMs)
{
    if (CrashReporter *r = reporter())
        r->httpSpan(method, pathWithoutQuery, status, durationMs);
}

void addSecret(const QString &secret)
{
    if (g_state)
        g_state->recorder->scrubber().addSecret(secret);
}

} // namespace CrashReporting
