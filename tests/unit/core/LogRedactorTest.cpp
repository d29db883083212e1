/*
 * Checks that LogRedactor, installed over a capturing handler, swaps registered secrets in log
 * lines for "[redacted]". It also checks that one-character values are not redacted.
 */
#include "core/utils/LogRedactor.h"

#include <QTest>

namespace {
QStringList g_lines;
void capture(QtMsgType, const QMessageLogContext &, const QString &message) { g_lines << message; }
} // namespace

class LogRedactorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tokenNeverReachesTheLog()
    {
        // Capture is in place before the redactor is installed, and the test expects capture to
        // receive the line already redacted.
        qInstallMessageHandler(&capture);
        LogRedactor::install();
        const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjF9.c2lnbmF0dXJl");
        LogRedactor::addSecret(token);
        qWarning("request failed with Authorization: Bearer %s (retrying)", qPrintable(token));
        qInstallMessageHandler(nullptr);
        QCOMPARE(g_lines.size(), 1);
        QVERIFY(!g_lines.first().contains(token));
        // The signature segment alone must not leak either, not just the whole token.
        QVERIFY(!g_lines.first().contains(QStringLiteral("c2lnbmF0dXJl")));
        QCOMPARE(g_lines.first(), QStringLiteral("request failed with Authorization: Bearer [redacted] (retrying)"));
    }

    void shortValuesAreNotTreatedAsSecrets()
    {
        // A one-letter secret is ignored; otherwise every "a" in "a cat" would be replaced.
        LogRedactor::addSecret(QStringLiteral("a"));
        QCOMPARE(LogRedactor::redact(QStringLiteral("a cat")), QStringLiteral("a cat"));
    }
};

QTEST_GUILESS_MAIN(LogRedactorTest)
#include "LogRedactorTest.moc"
