// The service's replies decoded with the client's own records: a reply the app could not
// read fails here with the record's DecodeError.
#include "HttpsProbe.h"
#include "ServerProcess.h"

#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/AssignmentResult.h"
#include "shared/models/ConceptAnalytic.h"
#include "core/json/DecodeError.h"
#include "shared/models/LoginResponse.h"
#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeResultDetail.h"
#include "shared/models/PracticeStartResponse.h"
#include "shared/models/PracticeSubmitResponse.h"
#include "shared/models/StudentOwnResult.h"

#include <QTest>

#include <memory>

namespace {
// Decodes every element of the array under key with Record::fromJson; a missing or non-array key
// throws std::runtime_error, which escapes the DecodeError catches below and so also fails the
// slot.
template<typename Record>
QList<Record> decodeList(const ordered_json &reply, const char *key)
{
    if (!reply.is_object() || !reply.contains(key) || !reply[key].is_array())
        throw std::runtime_error(std::string("no list under ") + key);
    QList<Record> out;
    for (const auto &e : reply[key])
        out.append(Record::fromJson(e));
    return out;
}
} // namespace

class ServerRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        server_ = std::make_unique<ServerProcess>();
        QString error;
        QVERIFY2(server_->start(&error), qPrintable(error));
    }

    // Signs in as a student and decodes each reply the app reads for that role, checking content
    // the server's starting data is expected to hold.
    void historyStudentRepliesDecode()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        try {
            // The sign-in reply must decode as a LoginResponse whose role is student.
            const LoginResponse login = LoginResponse::fromJson(probe.login("ananya.rao@example.com", "demo-Ananya-2468"));
            QCOMPARE(login.role(), QStringLiteral("student"));

            const auto assignments = decodeList<Assignment>(probe.get("/assignments/student").json(), "assignments");
            QVERIFY(std::any_of(assignments.begin(), assignments.end(), [](const Assignment &a) { return a.isMockPaper(); }));
            QVERIFY(std::any_of(assignments.begin(), assignments.end(),
                                [](const Assignment &a) { return a.status() == QStringLiteral("completed") && a.scorePercentage(); }));

            QVERIFY(!decodeList<AssignmentProgressEntry>(probe.get("/assignments/student/progress").json(), "progress").isEmpty());
            QVERIFY(!decodeList<ConceptAnalytic>(probe.get("/assignments/student/concept-strength").json(), "concepts").isEmpty());
            const StudentOwnResult own = StudentOwnResult::fromJson(probe.get("/assignments/asg-light/my-result").json());
            // asg-light is expected to give five question results.
            QCOMPARE(own.questionResults().size(), 5);

            const auto exams = decodeList<PracticeExam>(probe.get("/practice/exams").json(), "exams");
            QCOMPARE(exams.size(), 4);
            const auto history = decodeList<PracticeHistoryItem>(probe.get("/practice/history").json(), "history");
            QVERIFY(!history.isEmpty());
            // The history is fetched again as raw JSON to take the first attempt_id, which the
            // result request then uses.
            const ordered_json first = probe.get("/practice/history").json()["history"][0];
            // Only decoding is checked here; a DecodeError from the result reply fails the test.
            PracticeResultDetail::fromJson(probe.get("/practice/result/" + first["attempt_id"].get<std::string>()).json());
        } catch (const DecodeError &e) {
            QFAIL(e.what());
        }
    }

    void attemptAndSubmissionRepliesDecode()
    {
        HttpsProbe probe(server_->port(), server_->caFile());
        try {
            const ordered_json login = probe.login("kabir.shah@example.com", "demo-Kabir-1357");
            const AssignmentAttempt attempt = AssignmentAttempt::fromJson(probe.get("/assignments/asg-maths-half-yearly/student").json());
            QCOMPARE(attempt.questions().size(), 8);

            // Submitting with no answers at all is allowed and scores zero.
            const ordered_json body = {{"assignment_id", "asg-cells"}, {"student_id", login["user"]["user_id"]}, {"responses", ordered_json::array()}};
            const AssignmentResult result = AssignmentResult::fromJson(probe.post("/assignments/submit", body).json());
            // asg-cells has four questions; with no responses none can count as correct.
            QCOMPARE(result.totalQuestions(), 4);
            QCOMPARE(result.correct(), 0);

            // Asks for 10 questions; the size check below confirms the server gives that many.
            const ordered_json startJson = probe.get("/practice/start?exam_type=Aptitude&class_num=6&count=10").json();
            const PracticeStartResponse start = PracticeStartResponse::fromJson(startJson);
            QCOMPARE(start.questions().size(), 10);
            ordered_json answers = ordered_json::object();
            // Answers only the first question, with its second option, yet the submit reply must
            // still cover all 10.
            answers[startJson["questions"][0]["mcq_id"].get<std::string>()] = startJson["questions"][0]["options"][1];
            const PracticeSubmitResponse submitted = PracticeSubmitResponse::fromJson(
                probe.post("/practice/submit", ordered_json{{"attempt_id", start.attemptId().toStdString()}, {"answers", answers}}).json());
            QCOMPARE(submitted.questions().size(), 10);
            QCOMPARE(submitted.total(), 10);
        } catch (const DecodeError &e) {
            QFAIL(e.what());
        }
    }

private:
    std::unique_ptr<ServerProcess> server_;
};

QTEST_GUILESS_MAIN(ServerRecordsTest)
#include "ServerRecordsTest.moc"
