#include "EnvelopeReader.h"
#include "core/crash/CrashReporting.h"
#include "core/crash/FireAndForget.h"
#include "core/crash/HttpCrashReporter.h"
#include "support/FakeHttpsServer.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <stdexcept>

using namespace TestSupport;
using namespace std::chrono_literals;
using json = nlohmann::json;

#ifndef CRASH_CHILD_PATH
#define CRASH_CHILD_PATH ""
#endif

// QCOMPARE cannot take JSON values; this shows the actual value when they differ.
#define JCOMPARE(actual, expected)                                                             \
    QVERIFY2((actual) == (expected), json(actual).dump().c_str())

namespace {

const QByteArray envelopePath = "/api/42/envelope/";
const QString jwt = QStringLiteral(
    "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiI0MiIsImV4cCI6MTkwMDAwMDAwMH0.ZmFrZS1zaWduYXR1cmUtdmFs");

QString dsnFor(quint16 port)
{
    return QStringLiteral("https://pubkey@127.0.0.1:%1/42").arg(port);
}

CrashReportingOptions optionsFor(quint16 port, const QByteArray &caPem, const QString &dir,
                                 double rate = 0.0)
{
    CrashReportingOptions o;
    o.dsn = dsnFor(port);
    o.storageDir = dir;
    o.appVersion = QStringLiteral("1.2.3");
    o.tracesSampleRate = rate;
    o.samplerSeed = 1;
    o.extraCaCertificates = QSslCertificate::fromData(caPem, QSsl::Pem);
    o.installCrashHandlers = false;
    o.retryDelay = 1h;
    return o;
}

std::unique_ptr<HttpCrashReporter> startReporter(const CrashReportingOptions &options)
{
    auto reporter = std::make_unique<HttpCrashReporter>(options, *Dsn::parse(options.dsn));
    reporter->start();
    return reporter;
}

void captureThrown(CrashReporter &reporter, const std::string &message)
{
    try {
        throw std::runtime_error(message);
    } catch (...) {
        reporter.captureException(std::current_exception(), "test.boundary");
    }
}

ParsedEnvelope envelopeOf(const RecordedRequest &request)
{
    QString error;
    auto parsed = ParsedEnvelope::parse(request.body, &error);
    if (!parsed)
        qFatal("bad envelope: %s", qPrintable(error));
    return *parsed;
}

json eventOf(const RecordedRequest &request)
{
    return envelopeOf(request).items.at(0).json();
}

QStringList outboxFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*")}, QDir::Files, QDir::Name);
}

} // namespace

class CrashReporterTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_server = std::make_unique<FakeHttpsServer>(
            QList<Route>{{"POST", envelopePath, ScriptedReply::json(200, R"({"id":"ok"})")}});
        QVERIFY(m_dir.isValid());
        m_outbox = m_dir.filePath(QStringLiteral("outbox-") + QTest::currentTestFunction()
                                  + QTest::currentDataTag());
    }

    void cleanup() { m_server.reset(); }

    void errorEventEnvelope()
    {
        auto reporter = startReporter(optionsFor(m_server->port(), m_server->caPem(), m_outbox));
        captureThrown(*reporter, "quiz failed to load");
        QVERIFY(m_server->waitForRequests(1));

        const RecordedRequest request = m_server->requests().at(0);
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, envelopePath);
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-sentry-envelope"));
        const QByteArray auth = request.header("X-Sentry-Auth");
        QVERIFY2(auth.startsWith("Sentry ") && auth.contains("sentry_version=7")
                     && auth.contains("sentry_key=pubkey"),
                 auth.constData());

        const ParsedEnvelope envelope = envelopeOf(request);
        QCOMPARE(envelope.items.size(), size_t(1));
        JCOMPARE(envelope.items[0].header["type"], "event");
        const json event = envelope.items[0].json();
        JCOMPARE(envelope.header["event_id"], event["event_id"]);
        JCOMPARE(event["event_id"].get<std::string>().size(), size_t(32));
        JCOMPARE(envelope.header["dsn"], dsnFor(m_server->port()).toStdString());

        const json &thrown = event["exception"]["values"][0];
        JCOMPARE(thrown["type"], "std::runtime_error");
        JCOMPARE(thrown["value"], "quiz failed to load");
        JCOMPARE(thrown["mechanism"]["handled"], true);
        QVERIFY(!thrown["stacktrace"]["frames"].empty());
        JCOMPARE(event["level"], "error");
        JCOMPARE(event["release"], "kestrova@1.2.3");
        JCOMPARE(event["environment"], "production");
        JCOMPARE(event["tags"]["where"], "test.boundary");
        QVERIFY(!event["contexts"]["os"]["name"].get<std::string>().empty());
        JCOMPARE(event["contexts"]["app"]["app_version"], "1.2.3");
        QVERIFY(!event.contains("user"));
        QVERIFY(!event.contains("server_name"));

        // Delivered: nothing left waiting on disk.
        QTRY_VERIFY(outboxFiles(m_outbox).isEmpty());
    }

    void secretsNeverLeaveTheDevice()
    {
        auto reporter =
            startReporter(optionsFor(m_server->port(), m_server->caPem(), m_outbox, 1.0));
        const QString opaque = QStringLiteral("opaque-refresh-7f3a9c");
        reporter->addSecret(opaque);
        captureThrown(*reporter,
                      ("request failed; Authorization: Bearer " + jwt
                       + R"( body {"email":"kid@school.example.org","password":"hunter2 x","answers":"photosynthesis"} cached )"
                       + opaque)
                          .toStdString());
        reporter->screenShown(QStringLiteral("LoginScreen"));
        reporter->httpSpan(QStringLiteral("POST"),
                           QStringLiteral("/v1/auth/login?token=") + jwt, 200, 40);
        reporter->finishTransaction();
        QVERIFY(m_server->waitForRequests(3));

        QByteArray everything;
        for (const RecordedRequest &r : m_server->requests()) {
            everything += r.path;
            for (const auto &[name, value] : r.headers)
                everything += name + ": " + value + "\n";
            everything += r.body;
        }
        for (const QString &secret : {jwt, QStringLiteral("hunter2"), QStringLiteral("photosynthesis"),
                                      QStringLiteral("kid@school.example.org"), opaque}) {
            QVERIFY2(!everything.contains(secret.toUtf8()), qPrintable(secret));
        }
        QVERIFY(!everything.contains("Authorization: Bearer"));
        // What is not secret is still there to read.
        QVERIFY(everything.contains("request failed"));
        QVERIFY(everything.contains("/v1/auth/login"));
    }

    void rateLimitHoldsFurtherSends()
    {
        ScriptedReply tooMany = ScriptedReply::json(429, "{}");
        tooMany.headers.append(std::pair<QByteArray, QByteArray>("Retry-After", "2"));
        m_server->enqueue("POST", envelopePath, tooMany);
        auto reporter = startReporter(optionsFor(m_server->port(), m_server->caPem(), m_outbox));

        captureThrown(*reporter, "first");
        QVERIFY(m_server->waitForRequests(1));
        captureThrown(*reporter, "second");
        // Time, not state: the hold runs on the clock, and nothing may be sent during it.
        QTest::qWait(1000);
        QCOMPARE(m_server->requestCount(), 1); // held: nothing sent inside the two seconds
        QCOMPARE(outboxFiles(m_outbox).size(), 2); // both kept meanwhile

        QVERIFY(m_server->waitForRequests(3, 10000));
        const auto requests = m_server->requests();
        JCOMPARE(eventOf(requests[0])["exception"]["values"][0]["value"], "first");
        JCOMPARE(eventOf(requests[1])["event_id"], eventOf(requests[0])["event_id"]);
        JCOMPARE(eventOf(requests[2])["exception"]["values"][0]["value"], "second");
        QTRY_VERIFY(outboxFiles(m_outbox).isEmpty());
    }

    void storedWhileSinkDownAndSentAtNextStart()
    {
        quint16 deadPort;
        {
            FakeHttpsServer gone;
            deadPort = gone.port();
        }
        std::string storedId;
        {
            auto offline = startReporter(optionsFor(deadPort, m_server->caPem(), m_outbox));
            QSignalSpy finished(offline.get(), &HttpCrashReporter::sendFinished);
            captureThrown(*offline, "offline failure password=hunter2");
            QVERIFY(finished.wait(10000));
            QCOMPARE(finished.at(0).at(1).toBool(), false);
            const QStringList files = outboxFiles(m_outbox);
            QCOMPARE(files.size(), 1);
            QFile file(QDir(m_outbox).filePath(files.first()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray stored = file.readAll();
            QVERIFY(!stored.contains("hunter2")); // scrubbed before it touches the disk
            storedId = json::parse(stored.toStdString())["event_id"];
        }
        QCOMPARE(m_server->requestCount(), 0);

        // This start trusts the sink through a CA file, as a development build does.
        CrashReportingOptions next = optionsFor(m_server->port(), m_server->caPem(), m_outbox);
        next.extraCaCertificates.clear();
        next.extraCaFile = m_dir.filePath(QStringLiteral("dev-ca.pem"));
        QFile ca(next.extraCaFile);
        QVERIFY(ca.open(QIODevice::WriteOnly));
        ca.write(m_server->caPem());
        ca.close();
        auto nextStart = startReporter(next);
        QVERIFY(m_server->waitForRequests(1));
        JCOMPARE(eventOf(m_server->requests().at(0))["event_id"], storedId);
        QTRY_VERIFY(outboxFiles(m_outbox).isEmpty());
    }

    void transactionsFollowTheSampleRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::newRow("all sampled") << 1.0;
        QTest::newRow("none sampled") << 0.0;
    }

    void transactionsFollowTheSampleRate()
    {
        QFETCH(double, rate);
        auto reporter =
            startReporter(optionsFor(m_server->port(), m_server->caPem(), m_outbox, rate));
        reporter->screenShown(QStringLiteral("LoginScreen"));
        reporter->httpSpan(QStringLiteral("post"), QStringLiteral("/v1/auth/login"), 401, 35);
        reporter->screenShown(QStringLiteral("StudentDashboardScreen"));
        captureThrown(*reporter, "after the screens");
        reporter->finishTransaction();

        if (rate == 0.0) {
            // Every error event is sent whatever the rate; no transaction is.
            QVERIFY(m_server->waitForRequests(1));
            // Time, not state: proves that no transaction follows the event meanwhile.
            QTest::qWait(300);
            QCOMPARE(m_server->requestCount(), 1);
            JCOMPARE(envelopeOf(m_server->requests().at(0)).items[0].header["type"], "event");
            return;
        }
        QVERIFY(m_server->waitForRequests(4));
        std::map<std::string, json> transactions;
        int events = 0;
        for (const RecordedRequest &r : m_server->requests()) {
            const ParsedEnvelope envelope = envelopeOf(r);
            if (envelope.items[0].header["type"] == "event") {
                ++events;
                continue;
            }
            JCOMPARE(envelope.items[0].header["type"], "transaction");
            const json tx = envelope.items[0].json();
            transactions[tx["transaction"].get<std::string>()] = tx;
        }
        QCOMPARE(events, 1);
        QCOMPARE(transactions.size(), size_t(3));
        QVERIFY(transactions.count("app.start"));
        JCOMPARE(transactions["app.start"]["contexts"]["trace"]["op"], "app.start.cold");

        const json &login = transactions["LoginScreen"];
        JCOMPARE(login["type"], "transaction");
        JCOMPARE(login["contexts"]["trace"]["op"], "ui.load");
        JCOMPARE(login["release"], "kestrova@1.2.3");
        JCOMPARE(login["spans"].size(), size_t(1));
        const json &span = login["spans"][0];
        JCOMPARE(span["op"], "http.client");
        JCOMPARE(span["description"], "POST /v1/auth/login");
        JCOMPARE(span["status"], "unauthenticated");
        JCOMPARE(span["data"]["http.response.status_code"], 401);
        JCOMPARE(span["trace_id"], login["contexts"]["trace"]["trace_id"]);
        JCOMPARE(span["parent_span_id"], login["contexts"]["trace"]["span_id"]);
        QVERIFY(span["timestamp"].get<double>() - span["start_timestamp"].get<double>() > 0.03);
        QVERIFY(transactions["StudentDashboardScreen"]["spans"].empty());
    }

    void unwritableStorageStillSends()
    {
        auto reporter = startReporter(optionsFor(m_server->port(), m_server->caPem(),
                                                 QStringLiteral("/proc/no-such-place/outbox")));
        captureThrown(*reporter, "disk is not ours");
        QVERIFY(m_server->waitForRequests(1));
        JCOMPARE(eventOf(m_server->requests().at(0))["exception"]["values"][0]["value"],
                 "disk is not ours");
    }

    void fireAndForgetReachesTheService()
    {
        CrashReportingOptions options = optionsFor(m_server->port(), m_server->caPem(), m_outbox);
        QVERIFY(CrashReporting::init(options));
        QVERIFY(CrashReporting::reporter() != nullptr);
        fireAndForget([]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(1ms);
            throw std::out_of_range("index 9 of 3");
        }(), "AssignmentsTab.reload");
        QVERIFY(m_server->waitForRequests(1));
        CrashReporting::shutdown();
        const json event = eventOf(m_server->requests().at(0));
        JCOMPARE(event["exception"]["values"][0]["type"], "std::out_of_range");
        JCOMPARE(event["tags"]["where"], "AssignmentsTab.reload");
    }

    void crashLeavesAnEventForTheNextStart_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mechanism");
        QTest::newRow("SIGSEGV") << "segv" << "SIGSEGV" << "signal";
        QTest::newRow("SIGABRT") << "abort" << "SIGABRT" << "signal";
        QTest::newRow("std::terminate") << "terminate" << "std::logic_error" << "terminate";
        QTest::newRow("qFatal") << "qfatal" << "qFatal" << "qfatal";
        // Not a crash: the guarded event loop reports the throw and goes on to a normal exit.
        QTest::newRow("event handler") << "handler" << "std::runtime_error" << "boundary";
    }

    void crashLeavesAnEventForTheNextStart()
    {
        if (QStringLiteral(CRASH_CHILD_PATH).isEmpty())
            QSKIP("the crashing child is built on Unix only");
        QFETCH(QString, mode);
        QFETCH(QString, type);
        QFETCH(QString, mechanism);
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD_PATH),
                    {mode, QStringLiteral("https://pubkey@127.0.0.1:9/42"), m_outbox});
        QVERIFY(child.waitForFinished(30000));
        const bool survives = mode == QLatin1String("handler");
        QCOMPARE(child.exitStatus(), survives ? QProcess::NormalExit : QProcess::CrashExit);
        if (survives)
            QCOMPARE(child.exitCode(), 0);
        // One event each: the abort that ends terminate and qFatal adds no second one.
        const QStringList files = outboxFiles(m_outbox);
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().endsWith(QLatin1String(".json")), qPrintable(files.first()));

        auto nextStart = startReporter(optionsFor(m_server->port(), m_server->caPem(), m_outbox));
        QVERIFY(m_server->waitForRequests(1));
        const QByteArray body = m_server->requests().at(0).body;
        QVERIFY(!body.contains("hunter2"));
        QVERIFY(!body.contains("abc123secret"));
        const json event = eventOf(m_server->requests().at(0));
        const json &thrown = event["exception"]["values"][0];
        JCOMPARE(thrown["type"], type.toStdString());
        JCOMPARE(thrown["mechanism"]["type"], mechanism.toStdString());
        JCOMPARE(thrown["mechanism"]["handled"], survives);
        JCOMPARE(event["level"], survives ? "error" : "fatal");
        if (survives)
            JCOMPARE(event["tags"]["where"], "event handler");
        JCOMPARE(event["release"], "kestrova@9.9.9");
        // Raw addresses are only useful with the modules they fall in.
        const json &images = event["debug_meta"]["images"];
        QVERIFY(!images.empty());
        QVERIFY(QString::fromStdString(images[0]["code_file"]).endsWith("crash_child"));
        QCOMPARE(images[0]["debug_id"].get<std::string>().size(), size_t(36));
        const auto inExecutable = [&](const json &frame) {
            const quint64 addr = std::stoull(frame["instruction_addr"].get<std::string>(), nullptr, 16);
            const quint64 base = std::stoull(images[0]["image_addr"].get<std::string>(), nullptr, 16);
            return addr >= base && addr < base + images[0]["image_size"].get<quint64>();
        };
        const json &frames = thrown["stacktrace"]["frames"];
        QVERIFY(std::any_of(frames.begin(), frames.end(), inExecutable));
        const double age = QDateTime::currentMSecsSinceEpoch() / 1000.0
                           - event["timestamp"].get<double>();
        QVERIFY2(age >= 0 && age < 60, qPrintable(QString::number(age)));
        QTRY_VERIFY(outboxFiles(m_outbox).isEmpty());
    }

    void emptyDsnSendsAndWritesNothing()
    {
        if (QStringLiteral(CRASH_CHILD_PATH).isEmpty())
            QSKIP("the crashing child is built on Unix only");
        QProcess child;
        child.start(QStringLiteral(CRASH_CHILD_PATH), {QStringLiteral("segv"), QString(), m_outbox});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.exitCode(), SIGSEGV);
        QVERIFY(!QFileInfo::exists(m_outbox));

        CrashReportingOptions options = optionsFor(m_server->port(), m_server->caPem(), m_outbox);
        options.dsn.clear();
        options.installCrashHandlers = true;
        QVERIFY(!CrashReporting::init(options));
        QVERIFY(!CrashReporting::isEnabled());
        reportCaughtException(std::make_exception_ptr(std::runtime_error("x")), "disabled");
        CrashReporting::screenShown(QStringLiteral("LoginScreen"));
        // Time, not state: proves that nothing is written or sent meanwhile.
        QTest::qWait(200);
        QVERIFY(!QFileInfo::exists(m_outbox));
        QCOMPARE(m_server->requestCount(), 0);
    }

private:
    std::unique_ptr<FakeHttpsServer> m_server;
    QTemporaryDir m_dir;
    QString m_outbox;
};

QTEST_GUILESS_MAIN(CrashReporterTest)
#include "CrashReporterTest.moc"
