#include "core/crash/FireAndForget.h"
#include "core/crash/CrashReporting.h"

#include <QtGlobal>

#include <typeinfo>

namespace {
QCoro::Task<> runGuarded(QCoro::Task<> task, const char *what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportCaughtException(std::current_exception(), what);
    }
}
} // namespace

void fireAndForget(QCoro::Task<> task, const char *what)
{
    // The guarded wrapper starts eagerly and owns the inner task until it completes.
    runGuarded(std::move(task), what);
}

void reportCaughtException(std::exception_ptr error, const char *where)
{
    try {
        if (CrashReporting::isEnabled()) {
            CrashReporting::captureException(error, where);
            return;
        }
        // Reporting is off (no DSN): name the type only; messages may hold private data.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning("Unhandled error in %s: %s", where, typeid(e).name());
    } catch (...) {
        qWarning("Unhandled non-standard error in %s", where);
    }
}
