// Starts crash reporting as main() does, then dies the way it is told:
//   crash_child MODE DSN STORAGE_DIR     MODE: segv | abort | terminate | qfatal | handler
// "handler" throws from an event handler and must end normally.
#include "core/crash/CrashReporting.h"
#include "core/crash/GuardedApplication.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace {
[[gnu::noinline]] void writeThroughNull(volatile int *where)
{
    *where = 42;
}

class ThrowingReceiver : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler failed with password=hunter2");
        return QObject::event(e);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_child MODE DSN STORAGE_DIR\n");
        return 2;
    }
    // No core dumps from the crashes this program exists to make (a piped core handler
    // ignores the size limit, hence not dumpable as well).
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0);

    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    QCoreApplication::setApplicationName(QStringLiteral("crash_child"));
    CrashReportingOptions options;
    options.dsn = QString::fromUtf8(argv[2]);
    options.storageDir = QString::fromUtf8(argv[3]);
    options.appVersion = QStringLiteral("9.9.9");
    CrashReporting::init(options);
    GuardedApplication<QCoreApplication> app(argc, argv);

    const char *mode = argv[1];
    if (std::strcmp(mode, "segv") == 0)
        writeThroughNull(nullptr);
    else if (std::strcmp(mode, "abort") == 0)
        std::abort();
    else if (std::strcmp(mode, "terminate") == 0)
        throw std::logic_error("left uncaught, password=hunter2");
    else if (std::strcmp(mode, "qfatal") == 0)
        qFatal("cannot go on with token=abc123secret");
    else if (std::strcmp(mode, "handler") == 0) {
        ThrowingReceiver receiver;
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
        return app.exec();
    }
    return 3; // not reached when the crash works
}
