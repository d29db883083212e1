// Starts each program several times, alternating, and measures the time from the process start
// to its first rendered frame (the scene graph's own "Frame rendered" log line) and the resident
// memory one second later. Prints medians and the app/minimal ratios.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
struct Sample
{
    double firstFrameMs;
    double rssMb;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

std::optional<Sample> runOnce(const QString &program)
{
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return std::nullopt;
    QByteArray seen;
    std::optional<double> firstFrame;
    while (!firstFrame && clock.elapsed() < 20000) {
        if (!process.waitForReadyRead(100) && process.state() != QProcess::Running)
            break;
        seen += process.readAllStandardError();
        if (seen.contains("Frame rendered"))
            firstFrame = clock.nsecsElapsed() / 1e6;
    }
    double rss = 0;
    if (firstFrame) {
        QThread::msleep(1000);
        rss = residentMb(process.processId());
    }
    process.kill();
    process.waitForFinished(5000);
    if (!firstFrame)
        return std::nullopt;
    return Sample{*firstFrame, rss};
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 7;
    const QString appPath = QStringLiteral(KESTROVA_APP_PATH);
    const QString minimalPath = QStringLiteral(MINIMAL_WINDOW_PATH);

    std::vector<double> appFrame, minFrame, appRss, minRss;
    runOnce(minimalPath); // warm the file cache for both, so neither pays for the first disk read
    runOnce(appPath);
    for (int i = 0; i < runs; ++i) {
        for (const bool isApp : {false, true}) {
            const auto sample = runOnce(isApp ? appPath : minimalPath);
            if (!sample) {
                std::fprintf(stderr, "%s did not render a frame\n", isApp ? "kestrova" : "minimal window");
                return 1;
            }
            (isApp ? appFrame : minFrame).push_back(sample->firstFrameMs);
            (isApp ? appRss : minRss).push_back(sample->rssMb);
        }
    }
    const double af = median(appFrame), mf = median(minFrame), ar = median(appRss), mr = median(minRss);
    std::printf("startup: %d runs each, platform %s, renderer %s\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData(), qgetenv("QT_QUICK_BACKEND").constData());
    std::printf("  first frame  kestrova %.1f ms  minimal %.1f ms  ratio %.2f (budget 1.5)\n", af, mf, af / mf);
    std::printf("  idle RSS     kestrova %.1f MB  minimal %.1f MB  ratio %.2f (budget 1.4)\n", ar, mr, ar / mr);
    return 0;
}
