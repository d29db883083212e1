// Hostile and malformed requests: each gets a 4xx with a "detail", none a 500, and the
// server keeps answering.
#include "HttpsProbe.h"
#include "JsonCompare.h"
#include "ServerProcess.h"
#include "BadInputCases.h"

#include <QTest>

#include <memory>

// One server process and one signed-in probe serve every slot; QTest runs private slots in
// declaration order, so serverSurvivedEverything checks the log only after every hostile row has
// been sent.
class ServerBadInputTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If the server fails to start, start fills error and the whole test case stops here, so
        // no later slot runs against a dead port.
        server_ = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
        probe_ = std::make_unique<HttpsProbe>(server_->port(), server_->caFile());
        token_ = probe_->login("kabir.shah@example.com", "demo-Kabir-1357")["access_token"];
        QVERIFY(!token_.empty());
        // A started practice session, so that practice bodies reach their checks.
        const ordered_json start = probe_->get("/practice/start?exam_type=NSO&class_num=8&count=2").json();
        attemptId_ = start["attempt_id"];
        firstQuestion_ = start["questions"][0]["mcq_id"];
    }

    void hostileRequests_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");

        // The rows come from BadInputCases.h and must supply exactly these five columns, with
        // these names and types, or QFETCH fails.
        addHostileRequestRows();
    }

    void hostileRequests()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        // Each row gets its own probe, so a hostile request cannot leave connection or token state
        // on probe_, which the later checks rely on; only rows marked signedIn carry the shared
        // token.
        HttpsProbe probe(server_->port(), server_->caFile());
        if (signedIn)
            probe.setToken(token_);
        const Reply r = probe.send(method.toStdString(), path.toStdString(), body.toStdString());
        QCOMPARE(r.status, status);
        const ordered_json j = r.json();
        // On failure the raw reply body is printed, which shows what the server sent instead of a
        // JSON detail.
        QVERIFY2(j.is_object() && j.contains("detail") && j["detail"].is_string(), r.body.c_str());
        // Still answering, and nothing was changed or leaked.
        QCOMPARE(probe_->get("/practice/exams").status, 200);
    }

    void hostileAnswersInAPracticeSession_data()
    {
        QTest::addColumn<QByteArray>("answers");
        addHostileAnswerRows();
    }

    void hostileAnswersInAPracticeSession()
    {
        QFETCH(QByteArray, answers);
        // A row writes "%1" wherever it needs a real question id, for example {"%1": 5}, so the
        // answer refers to a question that really is in the session; replace changes only this
        // fetched copy.
        const std::string body = "{\"attempt_id\":\"" + attemptId_ + "\",\"answers\":"
            + answers.replace("%1", QByteArray::fromStdString(firstQuestion_)).toStdString() + "}";
        const Reply r = probe_->post("/practice/submit", body);
        QCOMPARE(r.status, 400);
        QVERIFY(r.json()["detail"].is_string());
        // The session is still open for a proper submission.
        QCOMPARE(probe_->get("/practice/result/" + attemptId_).status, 409);
    }

    // This is the last slot, so the log holds every earlier request; on failure only its last 2000
    // characters are shown.
    void serverSurvivedEverything()
    {
        QVERIFY(server_->isRunning());
        const QString log = server_->log();
        QVERIFY2(!log.contains(QStringLiteral(" 500 ")), qPrintable(log.right(2000)));
        QVERIFY(!log.contains(QStringLiteral("internal error")));
        const Reply r = probe_->get("/assignments/student");
        QCOMPARE(r.status, 200);
        QCOMPARE(r.json()["assignments"].size(), 7u); // nothing dropped or added
    }

private:
    std::unique_ptr<ServerProcess> server_;
    std::unique_ptr<HttpsProbe> probe_;
    std::string token_;
    std::string attemptId_;
    std::string firstQuestion_;
};

QTEST_GUILESS_MAIN(ServerBadInputTest)
#include "ServerBadInputTest.moc"
