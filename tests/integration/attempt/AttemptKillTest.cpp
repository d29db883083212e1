#include "AttemptFixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <signal.h>

using namespace TestSupport;
using namespace AttemptFixture;
using Json = nlohmann::ordered_json;

// A student's app killed outright (SIGKILL) while it saves answers: what was reported saved
// survives, and the entry is never torn. The child is a real app against the fake server with
// the real Secret Service.
class AttemptKillTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;
    QTemporaryDir m_dir;
    QString m_caPath;

    std::unique_ptr<QProcess> start(const char *mode)
    {
        auto child = std::make_unique<QProcess>();
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QStringLiteral(ATTEMPT_KILL_CHILD),
                     {QString::fromLatin1(mode), m_server.baseUrl().toString(), m_caPath});
        return child;
    }
    // Reads the child's lines until one starts with `prefix` (true) or it ends (false).
    static bool waitForLine(QProcess &child, const QByteArray &prefix, QByteArray *line = nullptr, int timeoutMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (child.canReadLine()) {
                const QByteArray got = child.readLine().trimmed();
                if (got.startsWith(prefix)) {
                    if (line)
                        *line = got;
                    return true;
                }
            }
            if (child.state() == QProcess::NotRunning)
                return false;
            child.waitForReadyRead(100);
        }
        return false;
    }
    static void kill(QProcess &child)
    {
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_caPath = m_dir.filePath(QStringLiteral("ca.pem"));
        QFile ca(m_caPath);
        QVERIFY(ca.open(QIODevice::WriteOnly));
        ca.write(m_server.caPem());
    }
    void init()
    {
        awaitTask(StorageService::clearAll());
        awaitTask(StorageService::saveToken(QStringLiteral("token")));
        scriptServer(m_server, 10, 30);
    }

    // Three answers reported saved, then SIGKILL: the next start restores all three and
    // submits them.
    void killedAfterSavesLosesNothing()
    {
        auto first = start("answer3");
        QVERIFY(waitForLine(*first, "answering 0"));
        QVERIFY(waitForLine(*first, "written 3"));
        kill(*first);

        auto second = start("submit");
        QByteArray line;
        QVERIFY(waitForLine(*second, "answering", &line));
        QCOMPARE(line, QByteArray("answering 3"));
        QVERIFY(waitForLine(*second, "submitted"));
        kill(*second);
        const auto sent = submissions(m_server);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QByteArray::fromStdString(Json::parse(sent.first().body.toStdString())["responses"].dump()),
                 QByteArray(R"([{"question_id":1,"selected_answer":"B"},{"question_id":4,"selected_answer":"C"},{"question_id":7,"selected_answer":"D"}])"));
        QCOMPARE(storedEntry(), std::nullopt);
    }

    // Killed at random moments while writes are in flight, again and again: the entry read
    // afterwards is always one whole state of the answers.
    void killedWhileWritingNeverTears()
    {
        int killsWhileWriting = 0;
        for (int round = 0; round < 50; ++round) {
            auto child = start("churn");
            QVERIFY2(waitForLine(*child, "answering"), qPrintable(QString::number(round)));
            QVERIFY(waitForLine(*child, "written"));
            QTest::qWait(int(QRandomGenerator::global()->bounded(120)));
            kill(*child);
            ++killsWhileWriting;

            const auto entry = storedEntry();
            QVERIFY(entry);
            Json object;
            try {
                object = Json::parse(entry->toStdString());
            } catch (...) {
                QFAIL(qPrintable(QStringLiteral("torn entry: ") + entry->left(200)));
            }
            QVERIFY(object.is_object());
            for (const auto &[name, value] : object.items()) {
                bool ok = false;
                const int id = QString::fromStdString(name).toInt(&ok);
                QVERIFY(ok && id >= 1 && id <= 10);
                QVERIFY(value.is_string());
                const QString option = QString::fromStdString(value.get<std::string>());
                QVERIFY(!option.isEmpty() && option == QString(option.at(0)).repeated(option.size()));
            }
        }
        QCOMPARE(killsWhileWriting, 50);
    }
};

QTEST_GUILESS_MAIN(AttemptKillTest)
#include "AttemptKillTest.moc"
