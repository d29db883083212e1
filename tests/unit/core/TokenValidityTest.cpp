#include "core/storage/TokenValidity.h"

#include <QTest>

namespace {
constexpr qint64 nowMs = 1'700'000'000'500; // 500 ms past a whole second

QString b64url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString token(const QByteArray &payload)
{
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") + b64url(payload) + QStringLiteral(".c2ln");
}
} // namespace

class TokenValidityTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void judgesExpiry_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("valid");

        QTest::newRow("empty") << QString() << false;
        QTest::newRow("two parts") << QStringLiteral("a.") + b64url(R"({"exp":9999999999})") << false;
        QTest::newRow("four parts") << token(R"({"exp":9999999999})") + QStringLiteral(".x") << false;
        QTest::newRow("future exp") << token(R"({"exp":1700000001})") << true;
        QTest::newRow("exp equal to now in whole seconds") << token(R"({"exp":1700000000})") << false;
        QTest::newRow("past exp") << token(R"({"exp":1600000000})") << false;
        QTest::newRow("no exp, however old") << token(R"({"sub":"1","iat":1})") << true;
        QTest::newRow("exp null") << token(R"({"exp":null})") << true;
        QTest::newRow("exp with a fraction") << token(R"({"exp":1.5e9})") << false;
        QTest::newRow("exp as a whole real") << token(R"({"exp":1800000000.0})") << false;
        QTest::newRow("exp as a digit string") << token(R"({"exp":"1800000000"})") << false;
        QTest::newRow("exp beyond 64-bit milliseconds") << token(R"({"exp":18446744073709551615})") << true;
        QTest::newRow("negative exp") << token(R"({"exp":-1})") << false;
        QTest::newRow("payload is an array") << token(R"([{"exp":1800000000}])") << false;
        QTest::newRow("payload is a plain string") << token(R"("exp")") << false;
        QTest::newRow("payload not JSON") << token("exp=1800000000") << false;
        QTest::newRow("bad base64") << QStringLiteral("a.!!!!.c") << false;
        QTest::newRow("non-ASCII in payload") << QStringLiteral("a.eyJ\u00e9In0.c") << false;
        QTest::newRow("bad UTF-8") << token("{\"exp\":null,\"n\":\"\xC3\x28\"}") << false;

        // Remainders of the payload's length: 2 and 3 decode after padding, 1 never does.
        const QByteArray p2 = R"({"exp":1800000000 })";   // 19 bytes -> 26 chars, remainder 2
        const QByteArray p3 = R"({"exp":1800000000  })";  // 20 bytes -> 27 chars, remainder 3
        QTest::newRow("remainder 2") << token(p2) << true;
        QTest::newRow("remainder 3") << token(p3) << true;
        QTest::newRow("remainder 1") << QStringLiteral("a.") + b64url(p3) + QStringLiteral("AA.c") << false;
        QTest::newRow("url alphabet characters decode")
            << QStringLiteral("a.") + b64url(R"({"exp":1800000000,"n":">>>???"})") + QStringLiteral(".c") << true;
    }
    void judgesExpiry()
    {
        QFETCH(QString, token);
        QFETCH(bool, valid);
        QCOMPARE(isTokenValidAt(token, nowMs), valid);
    }

    // The table's clock sits 500 ms past the second; here it stands on whole seconds, where
    // "exp" equal to now must already count as expired.
    void expiresAtTheMillisecond_data()
    {
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("valid");
        QTest::newRow("exp equal to now to the millisecond") << qint64(1'700'000'000'000) << false;
        QTest::newRow("one millisecond before exp") << qint64(1'699'999'999'999) << true;
    }
    void expiresAtTheMillisecond()
    {
        QFETCH(qint64, now);
        QFETCH(bool, valid);
        QCOMPARE(isTokenValidAt(token(R"({"exp":1700000000})"), now), valid);
    }

    void remaindersAreWhatTheRowsSay()
    {
        QCOMPARE(b64url(R"({"exp":1800000000 })").size() % 4, 2);
        QCOMPARE(b64url(R"({"exp":1800000000  })").size() % 4, 3);
        QCOMPARE((b64url(R"({"exp":1800000000  })") + QStringLiteral("AA")).size() % 4, 1);
        QVERIFY(b64url(R"({"exp":1800000000,"n":">>>???"})").contains(u'-')
                || b64url(R"({"exp":1800000000,"n":">>>???"})").contains(u'_'));
    }
};

QTEST_GUILESS_MAIN(TokenValidityTest)
#include "TokenValidityTest.moc"
