#include "core/crash/Dsn.h"
#include "core/crash/EventOutbox.h"
#include "core/crash/RateLimits.h"
#include "core/crash/Scrubber.h"
#include "core/crash/TraceSampler.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

class CrashProtocolTest : public QObject
{
    Q_OBJECT

private slots:
    void dsnParsing_data()
    {
        QTest::addColumn<QString>("dsn");
        QTest::addColumn<QString>("envelopeUrl"); // empty: must not parse
        QTest::newRow("plain") << "https://pubkey@reports.example.net/42"
                               << "https://reports.example.net/api/42/envelope/";
        QTest::newRow("port and prefix") << "https://pubkey@127.0.0.1:8443/relay/7"
                                         << "https://127.0.0.1:8443/relay/api/7/envelope/";
        QTest::newRow("old secret part dropped") << "https://pubkey:s3cr3t@host.example/5"
                                                 << "https://host.example/api/5/envelope/";
        QTest::newRow("http refused") << "http://pubkey@host.example/5" << "";
        QTest::newRow("no key") << "https://host.example/5" << "";
        QTest::newRow("no project") << "https://pubkey@host.example/" << "";
        QTest::newRow("not a url") << "pubkey at host" << "";
    }

    void dsnParsing()
    {
        QFETCH(QString, dsn);
        QFETCH(QString, envelopeUrl);
        const auto parsed = Dsn::parse(dsn);
        QCOMPARE(parsed.has_value(), !envelopeUrl.isEmpty());
        if (!parsed)
            return;
        QCOMPARE(parsed->envelopeUrl().toString(), envelopeUrl);
        const QByteArray auth = parsed->authHeader(QStringLiteral("kestrova.crash/1.0.0"));
        QVERIFY(auth.startsWith("Sentry sentry_version=7,"));
        QVERIFY(auth.contains("sentry_key=pubkey"));
        QVERIFY(!auth.contains("s3cr3t"));
        QVERIFY(!parsed->toString().contains("s3cr3t"));
    }

    void rateLimits_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("retryAfter");
        QTest::addColumn<QByteArray>("rateLimits");
        QTest::addColumn<int>("errorHeldSeconds");       // 0: not held
        QTest::addColumn<int>("transactionHeldSeconds");
        QTest::newRow("429 retry-after seconds") << 429 << QByteArray("30") << QByteArray() << 30 << 30;
        QTest::newRow("429 without headers") << 429 << QByteArray() << QByteArray() << 60 << 60;
        QTest::newRow("header wins over retry-after")
            << 429 << QByteArray("999") << QByteArray("20:transaction:key") << 0 << 20;
        QTest::newRow("limits on a 200, several categories")
            << 200 << QByteArray() << QByteArray("15:error;default:organization, 40:transaction::")
            << 15 << 40;
        QTest::newRow("empty categories hold all")
            << 200 << QByteArray() << QByteArray("12::organization") << 12 << 12;
        QTest::newRow("plain 200") << 200 << QByteArray("30") << QByteArray() << 0 << 0;
    }

    void rateLimits()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, retryAfter);
        QFETCH(QByteArray, rateLimits);
        QFETCH(int, errorHeldSeconds);
        QFETCH(int, transactionHeldSeconds);
        RateLimits limits;
        const auto t0 = RateLimits::Clock::now();
        limits.update(status, retryAfter, rateLimits, t0);
        const auto check = [&](const std::string &category, int held) {
            if (held == 0) {
                QVERIFY(!limits.isLimited(category, t0));
                return;
            }
            QVERIFY(limits.isLimited(category, t0 + std::chrono::seconds(held) - 1s));
            QVERIFY(!limits.isLimited(category, t0 + std::chrono::seconds(held)));
        };
        check("error", errorHeldSeconds);
        check("transaction", transactionHeldSeconds);
    }

    void retryAfterAsHttpDate()
    {
        RateLimits limits;
        const QDateTime in90s = QDateTime::currentDateTimeUtc().addSecs(90);
        const QByteArray date =
            QLocale::c().toString(in90s, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1()
            + " GMT";
        const auto t0 = RateLimits::Clock::now();
        limits.update(429, date, {}, t0);
        QVERIFY(limits.isLimited("error", t0 + 80s));
        QVERIFY(!limits.isLimited("error", t0 + 95s));
    }

    void scrubbing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("kept");
        const QString jwt = QStringLiteral(
            "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjMiLCJleHAiOjE5MDAwMDAwMDB9.c2lnbmF0dXJlLXNpZ24");
        QTest::newRow("bearer header") << "Authorization: Bearer " + jwt << jwt << "Authorization";
        QTest::newRow("bare jwt") << "token was " + jwt + " and expired" << jwt << "expired";
        QTest::newRow("opaque bearer") << "sent Bearer 8f1e2d3c4b5a69788796a5b4 to server"
                                       << "8f1e2d3c4b5a69788796a5b4" << "server";
        QTest::newRow("password key") << "login failed: password=hunter2 user=7" << "hunter2"
                                      << "user=7";
        QTest::newRow("json password")
            << R"(body {"username":"s1","password":"pa ss word"})" << "pa ss word" << "username";
        QTest::newRow("json answers") << R"({"answers":"the mitochondria"})" << "mitochondria"
                                      << "answers";
        QTest::newRow("access_token in query")
            << "GET https://api.example.net/v1/me?access_token=zzTOPzz&x=1 failed" << "zzTOPzz"
            << "/v1/me";
        QTest::newRow("email") << "no account for ann.lee+x@school.example.org here"
                               << "ann.lee+x@school.example.org" << "no account";
        QTest::newRow("registered secret") << "saw opaque-session-value-123 in cache"
                                           << "opaque-session-value-123" << "in cache";
    }

    void scrubbing()
    {
        QFETCH(QString, text);
        QFETCH(QString, secret);
        QFETCH(QString, kept);
        Scrubber scrubber;
        scrubber.addSecret(QStringLiteral("opaque-session-value-123"));
        const QString out = scrubber.scrub(text);
        QVERIFY2(!out.contains(secret), qPrintable(out));
        QVERIFY2(out.contains(kept), qPrintable(out));
        QVERIFY2(out.contains(QLatin1String(Scrubber::filtered)), qPrintable(out));

        nlohmann::ordered_json doc = {{"message", text.toStdString()},
                                      {"nested", {{"list", {text.toStdString()}}}}};
        scrubber.scrubJson(doc);
        QVERIFY(!QString::fromStdString(doc.dump()).contains(secret));
    }

    void samplingRate()
    {
        // Ten thousand decisions at 0.2 with a fixed seed land within two points of 20 %.
        for (std::uint64_t seed : {1ULL, 42ULL, 20260101ULL}) {
            TraceSampler sampler(0.2, seed);
            int sampled = 0;
            for (int i = 0; i < 10000; ++i)
                sampled += sampler.sample() ? 1 : 0;
            qInfo("seed %llu: %d of 10000 sampled", (unsigned long long)seed, sampled);
            QVERIFY2(sampled >= 1800 && sampled <= 2200, qPrintable(QString::number(sampled)));
        }
        TraceSampler never(0.0, 7), always(1.0, 7);
        for (int i = 0; i < 1000; ++i) {
            QVERIFY(!never.sample());
            QVERIFY(always.sample());
        }
    }

    void outboxKeepsNewestThirty()
    {
        QTemporaryDir tmp;
        EventOutbox outbox(tmp.filePath(QStringLiteral("outbox")));
        QStringList stored;
        for (int i = 0; i < 35; ++i)
            stored << outbox.store("id" + std::to_string(i), QByteArray::number(i));
        const QStringList pending = outbox.pending();
        QCOMPARE(pending.size(), 30);
        QCOMPARE(pending, stored.mid(5));
        QCOMPARE(outbox.read(pending.first()), QByteArray("5"));
    }
};

QTEST_GUILESS_MAIN(CrashProtocolTest)
#include "CrashProtocolTest.moc"
