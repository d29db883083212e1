/*
 * Runs the server binary as a child with port 0 and its own temporary data folder, then reads its
 * standard output until the line naming the chosen port appears. start() must succeed before
 * port(), caFile() or log() give useful values. Standard error is gathered while starting and
 * again on each log() call. The destructor stops a running child whatever happened before.
 */
#include "ServerProcess.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <csignal>
#include <sys/prctl.h>

ServerProcess::ServerProcess(const QStringList &extraArgs) : extraArgs_(extraArgs) {}

ServerProcess::~ServerProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // Terminate first; kill only if the child has not exited within 5 s.
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }
}

bool ServerProcess::start(QString *error)
{
    if (!dir_.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    QStringList args{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dir_.path()};
    args += extraArgs_;
    // A test that crashes must not leave its server running.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(QStringLiteral(KESTROVA_SERVER_BINARY), args);
    if (!process_.waitForStarted(5000)) {
        *error = QStringLiteral("server did not start: ") + process_.errorString();
        return false;
    }
    // Port 0 lets the server choose a free port; the test learns it only from this line.
    static const QRegularExpression ready(QStringLiteral("kestrova-server listening on https://127\\.0\\.0\\.1:(\\d+)\\n"));
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        // Polling in 200 ms steps notices a crashed child long before the 20 s deadline.
        process_.waitForReadyRead(200);
        stdout_ += process_.readAllStandardOutput();
        stderr_ += process_.readAllStandardError();
        const auto m = ready.match(QString::fromUtf8(stdout_));
        if (m.hasMatch()) {
            port_ = m.captured(1).toInt();
            return true;
        }
        if (process_.state() == QProcess::NotRunning) {
            *error = QStringLiteral("server exited: ") + QString::fromUtf8(stderr_);
            return false;
        }
    }
    *error = QStringLiteral("server did not report that it listens");
    return false;
}

std::string ServerProcess::caFile() const { return (dir_.path() + QStringLiteral("/ca.pem")).toStdString(); }

QString ServerProcess::log()
{
    process_.waitForReadyRead(50);
    stderr_ += process_.readAllStandardError();
    return QString::fromUtf8(stderr_);
}
