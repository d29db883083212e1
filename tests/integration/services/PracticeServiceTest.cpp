/*
 * Drives PracticeService against FakeHttpsServer through table-driven and single-case slots. Each
 * test routes a scripted reply for one method and path, calls the service, and then either
 * compares a text outcome from ServiceTest::outcome or reads the requests the server recorded.
 * init resets the routes, the request log and the client's base URL before every test, so a route
 * or an offline base set by one test never reaches the next. Rows that expect a decode error build
 * their expected text by decoding the same body directly.
 */
#include "ServiceTestSupport.h"
#include "features/student/PracticeService.h"
#include "core/json/JsonObjectReader.h"

#include <QTest>

using namespace TestSupport;
using namespace ServiceTest;
using Json = nlohmann::ordered_json;
// Registers ScriptedReply with Qt's meta-type system so it can be a QTest data column and be read
// back with QFETCH in failures().
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)

namespace {
// Method and path that failures() routes the scripted reply to for one named call.
struct Call
{
    QByteArray method;
    QByteArray path;
};

// Keyed by the same names callOutcome dispatches on. The getResult path carries att-1 because
// callOutcome asks for that attempt, so the two must change together.
const QMap<QString, Call> calls = {
    {"getExams", {"GET", "/practice/exams"}},
    {"startPractice", {"GET", "/practice/start"}},
    {"submitPractice", {"POST", "/practice/submit"}},
    {"getHistory", {"GET", "/practice/history"}},
    {"getResult", {"GET", "/practice/result/att-1"}},
};

// How one call ends.
QString callOutcome(const QString &name)
{
    PracticeService service;
    if (name == "getExams")
        return outcome(service.getExams());
    else if (name == "startPractice")
        return outcome(service.startPractice(QStringLiteral("NSO"), 8, 10));
    else if (name == "submitPractice")
        return outcome(service.submitPractice({{QStringLiteral("q1"), QStringLiteral("A")}}, QStringLiteral("att-1")));
    else if (name == "getHistory")
        return outcome(service.getHistory());
    else if (name == "getResult")
        return outcome(service.getResult(QStringLiteral("att-1")));
    // A name missing from the chain gives this text, which never matches an expected outcome, so a
    // mistyped row fails rather than passing.
    return QStringLiteral("<unknown call>");
}
} // namespace

// The practice calls against the fake server: what each failure becomes (the daily limit
// included), what the replies give, and what is sent.
class PracticeServiceTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

private Q_SLOTS:
    // QTest runs this before every test function and every data row. useServer is called again
    // because warnPracticeNeverFails repoints the client at an address where nothing listens.
    void init()
    {
        m_server.setRoutes({});
        m_server.clearRequests();
        useServer(m_server);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<QString>("expected");

        // The text expected when a 429 from startPractice has no usable detail. An empty body, a
        // null detail and plain text all give it, while a text detail replaces it, as the rows
        // below show.
        const QString limit = QStringLiteral("limit: Daily practice limit reached. Come back tomorrow!");
        QTest::newRow("exams: detail") << "getExams" << ScriptedReply::json(500, R"({"detail":"Try later"})")
                                       << "service: Try later";
        // class_num is sent as the string "6" rather than a number. The expected text comes from
        // decoding the same body with the reader directly, so the row holds only if the service
        // passes that DecodeError on unchanged.
        QTest::newRow("exams: class_num as text")
            << "getExams" << ScriptedReply::json(200, R"({"exams":[{"classes":[{"class_num":"6"}]}]})")
            << decodeOutcome(R"({"exams":[{"classes":[{"class_num":"6"}]}]})",
                             [](const Json &j) { JsonObjectReader(j).records<PracticeExam>("exams"); });
        QTest::newRow("start: 403 with detail") << "startPractice"
                                                << ScriptedReply::json(403, R"({"detail":"Subscription required"})")
                                                << "service: Subscription required";
        QTest::newRow("start: 403 empty body") << "startPractice" << ScriptedReply::text(403, "")
                                               << "service: Failed to start practice";
        QTest::newRow("start: 429 with detail")
            << "startPractice" << ScriptedReply::json(429, R"({"detail":"All 5 sessions of today are used"})")
            << "limit: All 5 sessions of today are used";
        QTest::newRow("start: 429 empty body") << "startPractice" << ScriptedReply::text(429, "") << limit;
        QTest::newRow("start: 429 detail null") << "startPractice" << ScriptedReply::json(429, R"({"detail":null})") << limit;
        QTest::newRow("start: 429 plain text") << "startPractice" << ScriptedReply::text(429, "Too Many Requests") << limit;
        QTest::newRow("start: total as text")
            << "startPractice" << ScriptedReply::json(200, R"({"total":"10"})")
            << decodeOutcome(R"({"total":"10"})", [](const Json &j) { PracticeStartResponse::fromJson(j); });
        QTest::newRow("submit: detail") << "submitPractice"
                                        << ScriptedReply::json(400, R"({"detail":"Attempt already submitted"})")
                                        << "service: Attempt already submitted";
        QTest::newRow("submit: no body") << "submitPractice" << ScriptedReply::text(400, "")
                                         << "service: Failed to submit practice";
        // A 429 becomes a limit outcome only for startPractice; on submit, the detail comes
        // through as an ordinary service error.
        QTest::newRow("submit: 429 is no limit") << "submitPractice" << ScriptedReply::json(429, R"({"detail":"Slow down"})")
                                                 << "service: Slow down";
        QTest::newRow("history: not a list")
            << "getHistory" << ScriptedReply::json(200, R"({"history":{}})")
            << decodeOutcome(R"({"history":{}})", [](const Json &j) { JsonObjectReader(j).records<PracticeHistoryItem>("history"); });
        // Only the second record is malformed, with started_at a number, yet the whole list fails
        // to decode rather than yielding the first item.
        QTest::newRow("history: started_at a number")
            << "getHistory" << ScriptedReply::json(200, R"({"history":[{"attempt_id":"a"},{"started_at":5}]})")
            << decodeOutcome(R"({"history":[{"attempt_id":"a"},{"started_at":5}]})",
                             [](const Json &j) { JsonObjectReader(j).records<PracticeHistoryItem>("history"); });
        // dropped() gives no HTTP reply at all, and this still ends as the service's own fallback
        // message, not an HTTP failure.
        QTest::newRow("history: no reply at all") << "getHistory" << ScriptedReply::dropped()
                                                  << "service: Failed to load history";
        QTest::newRow("result: 404 empty") << "getResult" << ScriptedReply::text(404, "") << "service: Failed to load result";
        QTest::newRow("result: not an object")
            << "getResult" << ScriptedReply::json(200, "[]")
            << decodeOutcome("[]", [](const Json &j) { PracticeResultDetail::fromJson(j); });
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, expected);
        m_server.route(calls[call].method, calls[call].path, reply);
        QCOMPARE(callOutcome(call), expected);
        // Proves the request reached the fake server, so the outcome came from the scripted reply
        // rather than from a check made before sending.
        QVERIFY(m_server.requestCount() > 0);
    }

    // A null or missing list decodes to an empty result rather than an error, and records keep the
    // order they were sent in (h2 before h1).
    void listReplies()
    {
        PracticeService service;
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, R"({"exams":null})"));
        QVERIFY(awaitTask(service.getExams()).isEmpty());
        m_server.route("GET", "/practice/exams", ScriptedReply::json(200, "{}"));
        QVERIFY(awaitTask(service.getExams()).isEmpty());
        m_server.route("GET", "/practice/history", ScriptedReply::json(200, R"({"history":null})"));
        QVERIFY(awaitTask(service.getHistory()).isEmpty());
        m_server.route("GET", "/practice/history",
                       ScriptedReply::json(200, R"({"history":[{"attempt_id":"h2"},{"attempt_id":"h1"}]})"));
        const auto history = awaitTask(service.getHistory());
        QCOMPARE(history.size(), 2);
        QCOMPARE(history[0].attemptId(), QStringLiteral("h2"));
        QCOMPARE(history[1].attemptId(), QStringLiteral("h1"));
    }

    void startPath()
    {
        // The route includes the whole query string, and the recorded path is checked too.
        // Parameters go in the order exam_type, class_num, count, so ("Aptitude", 6, 10) gives
        // exam_type=Aptitude&class_num=6&count=10.
        m_server.route("GET", "/practice/start?exam_type=Aptitude&class_num=6&count=10",
                       ScriptedReply::json(200, R"({"attempt_id":"att-1","questions":[
                           {"mcq_id":"q7","question":"2+2?","options":["3","4"]}]})"));
        const auto started = awaitTask(PracticeService().startPractice(QStringLiteral("Aptitude"), 6, 10));
        QCOMPARE(started.attemptId(), QStringLiteral("att-1"));
        QCOMPARE(started.questions().size(), 1);
        QCOMPARE(m_server.requests().at(0).path, QByteArray("/practice/start?exam_type=Aptitude&class_num=6&count=10"));
    }

    void submitBody()
    {
        m_server.route("POST", "/practice/submit",
                       ScriptedReply::json(200, R"({"attempt_id":"att-1","score":1,"total":2,"score_percentage":50})"));
        PracticeAnswers answers;
        answers[QStringLiteral("q7")] = QStringLiteral("A");
        answers[QStringLiteral("q3")] = QStringLiteral("B");
        // Assigning q7 again overwrites its value but, as the expected body shows, keeps its first
        // position, so the answers go out as q7 with C, then q3 with B.
        answers[QStringLiteral("q7")] = QStringLiteral("C");
        const auto submitted = awaitTask(PracticeService().submitPractice(answers, QStringLiteral("att-1")));
        QCOMPARE(submitted.score(), 1);
        QCOMPARE(submitted.scorePercentage(), 50.0);

        // An empty answer map still posts, with answers sent as an empty object.
        awaitTask(PracticeService().submitPractice({}, QStringLiteral("att-2")));
        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].body, QByteArray(R"({"attempt_id":"att-1","answers":{"q7":"C","q3":"B"}})"));
        QCOMPARE(requests[1].body, QByteArray(R"({"attempt_id":"att-2","answers":{}})"));
    }

    // warnPractice yields ok both when the server answers 500 and when nothing listens. The first
    // case also checks that exactly one POST went to the attempt's warn path.
    void warnPracticeNeverFails()
    {
        m_server.route("POST", "/practice/att-1/warn", ScriptedReply::json(500, R"({"detail":"x"})"));
        QCOMPARE(outcome(PracticeService().warnPractice(QStringLiteral("att-1"))), QStringLiteral("ok"));
        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, QByteArray("/practice/att-1/warn"));

        useServer(m_server, offlineUrl());
        QCOMPARE(outcome(PracticeService().warnPractice(QStringLiteral("att-1"))), QStringLiteral("ok"));
    }
};

QTEST_GUILESS_MAIN(PracticeServiceTest)
#include "PracticeServiceTest.moc"
