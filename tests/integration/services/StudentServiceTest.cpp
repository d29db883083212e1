/*
 * Drives StudentService against FakeHttpsServer in the same shape as the practice tests:
 * failures() routes one scripted reply to a named call and compares the text outcome, while the
 * other slots check decoded replies, recorded request bodies and the calls that must not fail. The
 * rows pin down which error each call turns a failure into. Some calls pass the server's detail on
 * and some always use their own fallback message. getMockTests lets an HttpFailure or a
 * DecodeError through, and reportWarning turns every failure into a count of zero.
 */
#include "ServiceTestSupport.h"
#include "features/student/StudentService.h"
#include "core/json/JsonObjectReader.h"

#include <QTest>

using namespace TestSupport;
using namespace ServiceTest;
using Json = nlohmann::ordered_json;
// Registers ScriptedReply so it can be a QTest data column read back with QFETCH.
Q_DECLARE_METATYPE(TestSupport::ScriptedReply)

namespace {
struct Call
{
    QByteArray method;
    QByteArray path;
};

// Keyed by the names callOutcome dispatches on. The startAssignment and getOwnResult paths embed
// a-1 because callOutcome passes that assignment id.
const QMap<QString, Call> calls = {
    {"getAssignments", {"GET", "/assignments/student"}},
    {"getMockTests", {"GET", "/assignments/student/mock-tests"}},
    {"startAssignment", {"GET", "/assignments/a-1/student"}},
    {"submitAssignment", {"POST", "/assignments/submit"}},
    {"getProgress", {"GET", "/assignments/student/progress"}},
    {"getConceptStrength", {"GET", "/assignments/student/concept-strength"}},
    {"getOwnResult", {"GET", "/assignments/a-1/my-result"}},
};

// How one call ends.
QString callOutcome(const QString &name)
{
    StudentService service;
    if (name == "getAssignments")
        return outcome(service.getAssignments());
    else if (name == "getMockTests")
        return outcome(service.getMockTests());
    else if (name == "startAssignment")
        return outcome(service.startAssignment(QStringLiteral("a-1")));
    else if (name == "submitAssignment")
        return outcome(service.submitAssignment({{3, QStringLiteral("B")}}, QStringLiteral("a-1"), QStringLiteral("u-9")));
    else if (name == "getProgress")
        return outcome(service.getProgress());
    else if (name == "getConceptStrength")
        return outcome(service.getConceptStrength());
    else if (name == "getOwnResult")
        return outcome(service.getOwnResult(QStringLiteral("a-1")));
    // An unlisted name gives text that matches no expected outcome, so the row fails.
    return QStringLiteral("<unknown call>");
}
} // namespace

// The assignment, progress and result calls against the fake server: what each failure becomes,
// what the replies give, and what is sent.
class StudentServiceTest : public QObject
{
    Q_OBJECT
    FakeHttpsServer m_server;

private Q_SLOTS:
    // Runs before every test function and data row. The client is reconfigured because
    // reportWarning's offline row and notifyAttemptStartedNeverFails repoint it at an address
    // where nothing listens.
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

        QTest::newRow("detail") << "getAssignments" << ScriptedReply::json(500, R"({"detail":"Database unavailable"})")
                                << "service: Database unavailable";
        // Only the second record is off: total_questions arrives as 10.0, a floating-point number,
        // and the list as a whole fails with the reader's DecodeError.
        QTest::newRow("list element of the wrong type")
            << "getAssignments" << ScriptedReply::json(200, R"({"assignments":[{"assignment_id":"a"},{"total_questions":10.0}]})")
            << decodeOutcome(R"({"assignments":[{"assignment_id":"a"},{"total_questions":10.0}]})",
                             [](const Json &j) { JsonObjectReader(j).records<Assignment>("assignments"); });
        // For getAssignments a missing list gives an empty result, but a missing mock_tests key is
        // a decode error from requiredArray, passed on without being wrapped in a service error.
        QTest::newRow("no mock_tests: decode error, not the service error")
            << "getMockTests" << ScriptedReply::json(200, "{}")
            << decodeOutcome("{}", [](const Json &j) { JsonObjectReader(j).requiredArray("mock_tests"); });
        // getMockTests lets the HTTP failure through with its status instead of turning the detail
        // into a service error.
        QTest::newRow("mock tests: HTTP failure unchanged")
            << "getMockTests" << ScriptedReply::json(503, R"({"detail":"x"})") << "http: 503";
        QTest::newRow("404 with detail") << "startAssignment" << ScriptedReply::json(404, R"({"detail":"Assignment not found"})")
                                         << "service: Assignment not found";
        QTest::newRow("404 empty body") << "startAssignment" << ScriptedReply::text(404, "")
                                        << "service: Failed to start assignment";
        // Plain text, a top-level JSON array and a null detail all fall back to the fixed message.
        QTest::newRow("404 plain text") << "startAssignment" << ScriptedReply::text(404, "Not Found")
                                        << "service: Failed to start assignment";
        QTest::newRow("body not an object") << "startAssignment" << ScriptedReply::json(404, R"(["detail"])")
                                            << "service: Failed to start assignment";
        QTest::newRow("detail null") << "startAssignment" << ScriptedReply::json(400, R"({"detail":null})")
                                     << "service: Failed to start assignment";
        // A detail that is present but not a string is shown as its compact JSON text, here
        // [{"loc":"id"}].
        QTest::newRow("detail not text") << "startAssignment" << ScriptedReply::json(422, R"({"detail":[{"loc":"id"}]})")
                                         << R"(service: [{"loc":"id"}])";
        QTest::newRow("attempt without assignment_id")
            << "startAssignment" << ScriptedReply::json(200, R"({"questions":[]})")
            << decodeOutcome(R"({"questions":[]})", [](const Json &j) { AssignmentAttempt::fromJson(j); });
        // submitAssignment ignores the server's detail. As the next row shows, it also reports a
        // reply it cannot decode (correct sent as text) as the same service error, not as a
        // DecodeError.
        QTest::newRow("submit: detail not shown") << "submitAssignment"
                                                  << ScriptedReply::json(409, R"({"detail":"Already submitted"})")
                                                  << "service: Failed to submit assignment";
        QTest::newRow("submit: reply of the wrong shape") << "submitAssignment" << ScriptedReply::json(200, R"({"correct":"3"})")
                                                          << "service: Failed to submit assignment";
        // No HTTP reply at all also ends as the call's fallback service message.
        QTest::newRow("no reply at all") << "getProgress" << ScriptedReply::dropped() << "service: Failed to load progress";
        QTest::newRow("HTML error page") << "getConceptStrength" << ScriptedReply::text(502, "<html>Bad gateway</html>")
                                         << "service: Failed to load concept strength";
        // The body has an error key but no detail key, so the fallback message is used.
        QTest::newRow("own result: no detail") << "getOwnResult" << ScriptedReply::json(403, R"({"error":"x"})")
                                               << "service: Failed to load result";
        QTest::newRow("own result: not an object")
            << "getOwnResult" << ScriptedReply::json(200, "[]")
            << decodeOutcome("[]", [](const Json &j) { StudentOwnResult::fromJson(j); });
    }
    void failures()
    {
        QFETCH(QString, call);
        QFETCH(ScriptedReply, reply);
        QFETCH(QString, expected);
        m_server.route(calls[call].method, calls[call].path, reply);
        QCOMPARE(callOutcome(call), expected);
        // Proves the request reached the fake server, so the outcome came from the scripted reply.
        QVERIFY(m_server.requestCount() > 0);
    }

    // Null and missing lists decode to empty results for assignments, progress and concept
    // strength, and assignments keep their sent order (b before a).
    void listReplies()
    {
        StudentService service;
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, R"({"assignments":null})"));
        QVERIFY(awaitTask(service.getAssignments()).isEmpty());
        m_server.route("GET", "/assignments/student", ScriptedReply::json(200, "{}"));
        QVERIFY(awaitTask(service.getAssignments()).isEmpty());
        m_server.route("GET", "/assignments/student",
                       ScriptedReply::json(200, R"({"assignments":[{"assignment_id":"b"},{"assignment_id":"a"}]})"));
        const auto assignments = awaitTask(service.getAssignments());
        QCOMPARE(assignments.size(), 2);
        QCOMPARE(assignments[0].assignmentId(), QStringLiteral("b"));
        QCOMPARE(assignments[1].assignmentId(), QStringLiteral("a"));

        m_server.route("GET", "/assignments/student/progress", ScriptedReply::json(200, R"({"progress":null})"));
        QVERIFY(awaitTask(service.getProgress()).isEmpty());
        m_server.route("GET", "/assignments/student/concept-strength", ScriptedReply::json(200, "{}"));
        QVERIFY(awaitTask(service.getConceptStrength()).isEmpty());

        // Mock tests come back as sent, undecoded.
        m_server.route("GET", "/assignments/student/mock-tests",
                       ScriptedReply::json(200, R"({"mock_tests":[{"title":"M1","x":[1]},"odd"]})"));
        // Each mock test is returned as the raw JSON value, so even a bare string element survives
        // and dump() reproduces what was sent.
        const auto tests = awaitTask(service.getMockTests());
        QCOMPARE(tests.size(), 2);
        QCOMPARE(QString::fromStdString(tests[0].dump()), QStringLiteral(R"({"title":"M1","x":[1]})"));
        QCOMPARE(QString::fromStdString(tests[1].dump()), QStringLiteral(R"("odd")"));
    }

    // The warning count is read only from an integer warning_count. Text, a non-object body, a
    // server error and an unreachable server all give 0.
    void reportWarning_data()
    {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<int>("count");
        QTest::newRow("count from the reply") << ScriptedReply::json(200, R"({"warning_count":3})") << false << 3;
        QTest::newRow("empty object") << ScriptedReply::json(200, "{}") << false << 0;
        QTest::newRow("count as text") << ScriptedReply::json(200, R"({"warning_count":"3"})") << false << 0;
        QTest::newRow("not an object") << ScriptedReply::json(200, "[3]") << false << 0;
        QTest::newRow("server error") << ScriptedReply::json(500, R"({"detail":"x"})") << false << 0;
        // The offline row needs no scripted reply because the client never reaches the server,
        // which reportWarning checks with a request count of 0.
        QTest::newRow("offline") << ScriptedReply() << true << 0;
    }
    void reportWarning()
    {
        QFETCH(ScriptedReply, reply);
        QFETCH(bool, offline);
        QFETCH(int, count);
        m_server.route("POST", "/assignments/a-1/warn", reply);
        if (offline)
            useServer(m_server, offlineUrl());
        QCOMPARE(awaitTask(StudentService().reportWarning(QStringLiteral("a-1"))), count);
        QCOMPARE(m_server.requestCount(), offline ? 0 : 1);
    }

    // notifyAttemptStarted yields ok despite a 500 and also when nothing listens. It sends one
    // POST with an empty body to the assignment's start path.
    void notifyAttemptStartedNeverFails()
    {
        m_server.route("POST", "/assignments/a-1/start", ScriptedReply::json(500, R"({"detail":"x"})"));
        QCOMPARE(outcome(StudentService().notifyAttemptStarted(QStringLiteral("a-1"))), QStringLiteral("ok"));
        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, QByteArray("/assignments/a-1/start"));
        QVERIFY(requests[0].body.isEmpty());

        useServer(m_server, offlineUrl());
        QCOMPARE(outcome(StudentService().notifyAttemptStarted(QStringLiteral("a-1"))), QStringLiteral("ok"));
    }

    void submitBody()
    {
        m_server.route("POST", "/assignments/submit",
                       ScriptedReply::json(200, R"({"total_questions":2,"correct":1,"score_percentage":50})"));
        AssignmentAnswers answers;
        // Keys are inserted as 7, then 3, and then 7 is reassigned. The expected body keeps 7
        // first with its last value, so responses follow first insertion rather than key order.
        answers[7] = QStringLiteral("A");
        answers[3] = QStringLiteral("B");
        answers[7] = QStringLiteral("C \"quoted\""); // sent with JSON escapes
        const AssignmentResult result =
            awaitTask(StudentService().submitAssignment(answers, QStringLiteral("a-1"), QStringLiteral("u-9")));
        QCOMPARE(result.correct(), 1);
        QCOMPARE(result.scorePercentage(), 50.0);

        // Submitting no answers still posts, with responses sent as an empty array.
        awaitTask(StudentService().submitAssignment({}, QStringLiteral("a-2"), QStringLiteral("u-9")));
        const auto requests = m_server.requests();
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].body, QByteArray(R"({"assignment_id":"a-1","student_id":"u-9","responses":[)"
                                              "{\"question_id\":7,\"selected_answer\":\"C \\\"quoted\\\"\"},"
                                              R"({"question_id":3,"selected_answer":"B"}]})"));
        QCOMPARE(requests[1].body, QByteArray(R"({"assignment_id":"a-2","student_id":"u-9","responses":[]})"));
    }
};

QTEST_GUILESS_MAIN(StudentServiceTest)
#include "StudentServiceTest.moc"
