// Starts the app and a minimal Qt Quick window alternately and measures, for each start, the
// time from the process start to its first rendered frame and the resident memory one second
// later; prints every run, the medians and the app/minimal ratios.
//
// The clock: the scene graph logs "Frame rendered ..." (qt.scenegraph.time.renderloop) on
// standard error as each frame is done. The bench reads standard error, blocking until bytes
// arrive, and stamps each line on arrival (microseconds), so no polling interval rounds the time.
// The app also logs its own start-up trace (the kestrova.startup category: main, crash
// reporting, fonts, QML engine, first frame, the gate, each route and its first frame) with a
// monotonic clock reading that the bench places on its own clock; those phases are printed as
// medians.
//
// Configurations, each in the same run: the offscreen platform, and the xcb platform on the
// display in DISPLAY or on an Xvfb that the bench starts itself (skipped when there is neither),
// both with the software renderer;
// on each, the app with an empty store (it stops at the login screen) and, signed in as a
// student against a local fake HTTPS server, the app reaching the dashboard.
//
// Usage: bench-startup [runs] [--offscreen-only] [--no-dashboard] [--map]
// Run it inside scripts/test-session (./kestrova bench does): the signed-in runs need the test
// session's Secret Service.
#include "core/storage/StorageService.h"
#include "support/AwaitTask.h"
#include "support/FakeHttpsServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

using namespace TestSupport;

namespace {

constexpr int idleMs = 1000;
constexpr int timeoutMs = 30000;
const QString dashboardScreen = QStringLiteral("StudentDashboardScreen");

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long long monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Resident memory of a process by what is mapped: file-backed mappings by file name, the rest
// as [heap], [stack] or [anon] (anonymous, thread stacks, the JavaScript heap's memfd).
using MemoryMap = std::map<QString, double>; // MB

MemoryMap memoryMap(qint64 pid)
{
    MemoryMap map;
    QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return map;
    static const QRegularExpression header(QStringLiteral("^[0-9a-f]+-[0-9a-f]+ "));
    QString current;
    for (const QByteArray &raw : smaps.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (header.match(line).hasMatch()) {
            const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            QString name = parts.size() > 5 ? parts.mid(5).join(QLatin1Char(' ')) : QStringLiteral("[anon]");
            if (name.startsWith(QLatin1Char('/')))
                name = name.section(QLatin1Char('/'), -1);
            else if (name.startsWith(QLatin1String("[stack")))
                name = QStringLiteral("[stack]");
            else if (name != QLatin1String("[heap]"))
                name = QStringLiteral("[anon]");
            current = name;
        } else if (line.startsWith(QLatin1String("Rss:"))) {
            map[current] += line.mid(4).trimmed().section(QLatin1Char(' '), 0, 0).toDouble() / 1024.0;
        }
    }
    return map;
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

struct Sample
{
    double firstFrameMs = NAN;   // arrival of the first "Frame rendered" line
    double reachedMs = NAN;      // the app's own mark of the dashboard's first frame (signed in)
    double rssMb = 0;
    std::vector<std::pair<QString, double>> phases; // the app's trace, ms after the process start
    MemoryMap map;
};

// One start: spawn, read standard error as it arrives until the first frame (and, when asked,
// the first frame of the dashboard), stay idle for a second, read the memory, kill.
std::optional<Sample> runOnce(const QString &program, const QProcessEnvironment &env, bool untilDashboard)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError); // where the frame line arrives
    static const QRegularExpression traceLine(
        QStringLiteral(R"(kestrova\.startup:\s+[0-9.]+ ms\s+(.+?)\s+\[monotonic (\d+) ns\])"));

    Sample sample;
    QElapsedTimer clock;
    const long long startNs = monotonicNs();
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return std::nullopt;

    QByteArray pending;
    QHash<QString, bool> seen;
    auto readLines = [&] {
        const double arrivedMs = clock.nsecsElapsed() / 1e6;
        pending += process.readAllStandardError();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending.left(end));
            pending.remove(0, end + 1);
            if (std::isnan(sample.firstFrameMs) && line.contains(QLatin1String("Frame rendered")))
                sample.firstFrameMs = arrivedMs;
            const auto match = traceLine.match(line);
            if (match.hasMatch() && !seen.contains(match.captured(1))) {
                seen.insert(match.captured(1), true);
                const double at = (match.captured(2).toLongLong() - startNs) / 1e6;
                sample.phases.emplace_back(match.captured(1), at);
                if (match.captured(1) == QLatin1String("first frame of ") + dashboardScreen)
                    sample.reachedMs = at;
            }
        }
    };
    auto done = [&] {
        return !std::isnan(sample.firstFrameMs) && (!untilDashboard || !std::isnan(sample.reachedMs));
    };
    while (!done() && clock.elapsed() < timeoutMs) {
        if (!process.waitForReadyRead(int(timeoutMs - clock.elapsed())))
            break;
        readLines();
    }
    if (done()) {
        // Idle: keep draining standard error (a full pipe would stall the app).
        const qint64 idleEnd = clock.elapsed() + idleMs;
        while (clock.elapsed() < idleEnd) {
            if (process.waitForReadyRead(int(std::max<qint64>(1, idleEnd - clock.elapsed()))))
                readLines();
            else if (process.state() != QProcess::Running)
                break;
        }
        sample.rssMb = residentMb(process.processId());
        sample.map = memoryMap(process.processId());
    }
    process.kill();
    process.waitForFinished(5000);
    if (!done() || sample.rssMb == 0)
        return std::nullopt;
    return sample;
}

struct Config
{
    QString name;
    QProcessEnvironment env;
    double frameBudget;
};

// An Xvfb of our own when there is no display: it prints its display number on standard output.
class OwnXvfb
{
public:
    ~OwnXvfb()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(3000))
                m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    std::optional<QString> start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return std::nullopt;
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1280x1024x24")});
        QByteArray out;
        QElapsedTimer clock;
        clock.start();
        while (!out.contains('\n') && clock.elapsed() < 10000 && m_process.waitForReadyRead(10000))
            out += m_process.readAllStandardOutput();
        bool ok = false;
        const int display = out.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        return QStringLiteral(":%1").arg(display);
    }

private:
    QProcess m_process;
};

void printRow(const char *label, double app, double minimal, const char *unit, double budget)
{
    const double ratio = app / minimal;
    std::printf("  %-28s kestrova %7.1f %s  minimal %7.1f %s  ratio %.2f (budget %.1f: %s)\n", label, app, unit,
                minimal, unit, ratio, budget, ratio <= budget ? "ok" : "OVER");
}

// Median of each trace phase, in the order the phases first came.
void printTrace(const std::vector<Sample> &samples)
{
    std::vector<QString> order;
    std::map<QString, std::vector<double>> values;
    for (const Sample &s : samples) {
        for (const auto &[phase, at] : s.phases) {
            if (!values.count(phase))
                order.push_back(phase);
            values[phase].push_back(at);
        }
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString &a, const QString &b) { return median(values[a]) < median(values[b]); });
    double previous = 0;
    for (const QString &phase : order) {
        const double at = median(values[phase]);
        std::printf("    %8.1f ms  (+%6.1f)  %s\n", at, at - previous, qUtf8Printable(phase));
        previous = at;
    }
}

// The sample whose memory is the median one.
const Sample &medianSample(const std::vector<Sample> &samples)
{
    std::vector<const Sample *> sorted;
    for (const Sample &s : samples)
        sorted.push_back(&s);
    std::sort(sorted.begin(), sorted.end(), [](const Sample *a, const Sample *b) { return a->rssMb < b->rssMb; });
    return *sorted[sorted.size() / 2];
}

void printMap(const Sample &app, const Sample &minimal, int rows)
{
    std::vector<std::pair<QString, double>> entries(app.map.begin(), app.map.end());
    for (const auto &[name, mb] : minimal.map) {
        if (!app.map.count(name))
            entries.emplace_back(name, 0.0);
    }
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    double appShown = 0, minimalShown = 0, appTotal = 0, minimalTotal = 0;
    for (const auto &[name, mb] : app.map)
        appTotal += mb;
    for (const auto &[name, mb] : minimal.map)
        minimalTotal += mb;
    std::printf("    %-40s %9s %9s\n", "mapping", "kestrova", "minimal");
    for (int i = 0; i < int(entries.size()) && i < rows; ++i) {
        const auto &[name, mb] = entries[i];
        const double other = minimal.map.count(name) ? minimal.map.at(name) : 0.0;
        appShown += mb;
        minimalShown += other;
        std::printf("    %-40s %9.2f %9.2f\n", qUtf8Printable(name), mb, other);
    }
    std::printf("    %-40s %9.2f %9.2f\n", "(everything else)", appTotal - appShown, minimalTotal - minimalShown);
    std::printf("    %-40s %9.2f %9.2f\n", "total (MB)", appTotal, minimalTotal);
}

bool runConfig(const Config &config, int runs, bool signedIn, bool showMap)
{
    const QString appPath = QStringLiteral(KESTROVA_APP_PATH);
    const QString minimalPath = QStringLiteral(MINIMAL_WINDOW_PATH);
    std::vector<Sample> appSamples, minSamples;
    std::printf("\n%s, %s: %d runs each, alternating (after one warm-up start of each)\n",
                qUtf8Printable(config.name), signedIn ? "signed in, up to the dashboard" : "empty store, splash then login",
                runs);
    std::fflush(stdout);
    // Warm the file cache for both, so neither pays for the first disk read.
    runOnce(minimalPath, config.env, false);
    runOnce(appPath, config.env, signedIn);
    for (int i = 0; i < runs; ++i) {
        for (const bool isApp : {false, true}) {
            const auto sample = runOnce(isApp ? appPath : minimalPath, config.env, isApp && signedIn);
            if (!sample) {
                std::fprintf(stderr, "%s did not %s\n", isApp ? "kestrova" : "minimal window",
                             isApp && signedIn ? "reach the dashboard" : "render a frame");
                return false;
            }
            (isApp ? appSamples : minSamples).push_back(*sample);
        }
        const Sample &a = appSamples.back(), &m = minSamples.back();
        std::printf("  run %d: first frame kestrova %6.1f ms  minimal %6.1f ms", i + 1, a.firstFrameMs, m.firstFrameMs);
        if (signedIn)
            std::printf("  dashboard %6.1f ms", a.reachedMs);
        std::printf("  | RSS kestrova %5.1f MB  minimal %5.1f MB\n", a.rssMb, m.rssMb);
        std::fflush(stdout);
    }
    auto collect = [](const std::vector<Sample> &samples, double Sample::*field) {
        std::vector<double> v;
        for (const Sample &s : samples)
            v.push_back(s.*field);
        return median(v);
    };
    const double af = collect(appSamples, &Sample::firstFrameMs), mf = collect(minSamples, &Sample::firstFrameMs);
    const double ar = collect(appSamples, &Sample::rssMb), mr = collect(minSamples, &Sample::rssMb);
    std::printf("  medians:\n");
    printRow(signedIn ? "first frame (splash)" : "first frame", af, mf, "ms", config.frameBudget);
    if (signedIn)
        std::printf("  %-28s kestrova %7.1f ms  (the gate, the dashboard's first frame)\n", "dashboard shown",
                    collect(appSamples, &Sample::reachedMs));
    printRow(signedIn ? "idle RSS (dashboard)" : "idle RSS (login screen)", ar, mr, "MB", 1.4);
    std::printf("  kestrova start-up trace (medians, ms after the process start):\n");
    printTrace(appSamples);
    if (showMap) {
        std::printf("  resident memory by mapping, median runs (MB):\n");
        printMap(medianSample(appSamples), medianSample(minSamples), 28);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    int runs = 7;
    bool offscreenOnly = false, dashboard = true, showMap = false;
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        if (arg == QLatin1String("--offscreen-only"))
            offscreenOnly = true;
        else if (arg == QLatin1String("--no-dashboard"))
            dashboard = false;
        else if (arg == QLatin1String("--map"))
            showMap = true;
        else if (arg.toInt() > 0)
            runs = std::max(5, arg.toInt());
    }

    // The signed-in student's replies, from a local fake HTTPS server.
    FakeHttpsServer server;
    server.route("GET", "/assignments/student",
                 ScriptedReply::json(200, R"({"assignments":[
        {"assignment_id":"a1","chapter":"Fractions","total_questions":10,"duration_minutes":30,"status":"pending"},
        {"assignment_id":"a2","chapter":"Decimals","total_questions":12,"duration_minutes":30,"status":"pending"},
        {"assignment_id":"a3","chapter":"Ratios","total_questions":10,"duration_minutes":20,"status":"completed","score_percentage":80}]})"));
    server.route("GET", "/assignments/student/mock-tests",
                 ScriptedReply::json(200, R"({"mock_tests":[{"assignment_id":"t1","title":"Term test","subject":"Maths",
        "chapters":["Fractions","Decimals"],"total_questions":20,"duration_minutes":45,"due_date":"2025-03-05"}]})"));
    server.route("GET", "/practice/exams",
                 ScriptedReply::json(200, R"({"exams":[{"exam_type":"NSO","label":"National Science Olympiad",
        "classes":[{"class_num":6,"question_count":25}]},{"exam_type":"IMO","label":"International Maths Olympiad",
        "classes":[{"class_num":6,"question_count":12}]}]})"));
    QTemporaryDir dir;
    const QString caFile = dir.filePath(QStringLiteral("ca.pem"));
    {
        QFile ca(caFile);
        if (!ca.open(QIODevice::WriteOnly) || ca.write(server.caPem()) <= 0)
            return 1;
    }

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("QT_LOGGING_RULES"),
                QStringLiteral("qt.scenegraph.time.renderloop=true;kestrova.startup.debug=true"));
    // As shipped: crash reporting on (here to the local server, which answers what it is sent).
    base.insert(QStringLiteral("KESTROVA_CRASH_DSN"),
                QStringLiteral("https://bench@127.0.0.1:%1/1").arg(server.port()));
    base.insert(QStringLiteral("KESTROVA_API_BASE_URL"), server.baseUrl().toString());
    base.insert(QStringLiteral("KESTROVA_DEV_CA_FILE"), caFile);

    std::vector<Config> configs;
    {
        QProcessEnvironment env = base;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        configs.push_back({QStringLiteral("offscreen + software renderer"), env, 1.5});
    }
    OwnXvfb xvfb;
    if (!offscreenOnly) {
        std::optional<QString> display;
        if (qEnvironmentVariableIsSet("DISPLAY"))
            display = qEnvironmentVariable("DISPLAY");
        else
            display = xvfb.start();
        if (display) {
            QProcessEnvironment env = base;
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), *display);
            // The software renderer here too (the test session's): its render loop logs each frame
            // when it is on screen; OpenGL on Xvfb (llvmpipe, threaded loop) logs a first "frame"
            // before the window is exposed and then waits ~100 ms in its first swap.
            env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
            configs.push_back({QStringLiteral("xcb on display %1 + software renderer").arg(*display), env, 1.3});
        } else {
            std::printf("(no display and no Xvfb: the xcb runs are skipped)\n");
        }
    }

    std::printf("startup: time from the process start to the first frame, read on standard error as it arrives\n");
    bool ok = true;
    for (const Config &config : configs) {
        TestSupport::awaitTask(StorageService::clearAll());
        ok = runConfig(config, runs, false, showMap) && ok;
        if (!dashboard)
            continue;
        // A signed-in student: a token without an expiry counts as valid.
        TestSupport::awaitTask(StorageService::saveToken(QStringLiteral("a.eyJzdWIiOiIxIn0.c")));
        TestSupport::awaitTask(StorageService::saveUserRole(QStringLiteral("student")));
        TestSupport::awaitTask(StorageService::saveUserId(QStringLiteral("s-1")));
        ok = runConfig(config, runs, true, showMap) && ok;
        TestSupport::awaitTask(StorageService::clearAll());
    }
    return ok ? 0 : 1;
}
