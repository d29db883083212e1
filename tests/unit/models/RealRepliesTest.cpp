/*
 * Runs each captured reply file through the decoding entry points the services use, then
 * spot-checks a few values per file. Single records go through parseReply, and keyed lists go
 * through decodeListBody. Each data row carries a Check callable, so one test function loads the
 * file, runs its check and reports any DecodeError with its message. The expected numbers come
 * from the captured files, so editing a file means updating its row.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/AssignmentResult.h"
#include "shared/models/ConceptAnalytic.h"
#include "shared/models/LoginResponse.h"
#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeResultDetail.h"
#include "shared/models/PracticeStartResponse.h"
#include "shared/models/PracticeSubmitResponse.h"
#include "core/json/ReplyParser.h"
#include "core/json/StreamedList.h"
#include "shared/models/StudentOwnResult.h"

#include <QFile>
#include <QTest>
#include <functional>

using Check = std::function<void(const std::string &)>;
// Registering the std::function alias lets a QTest data column hold a different lambda for each
// row.
Q_DECLARE_METATYPE(Check)

// Replies captured from the reference service (also the fuzz seeds) decode with the record the
// service call uses, and the values land in the right fields.
class RealRepliesTest : public QObject
{
    Q_OBJECT

    static std::string read(const QString &name)
    {
        // The corpus macro is joined to "/" as adjacent string literals, so it must expand to a
        // string literal.
        QFile file(QStringLiteral(KESTROVA_REPLY_CORPUS "/") + name);
        // An unreadable file gives an empty body, which decodes() reports by file name instead of
        // as a parse error.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().toStdString();
    }

private slots:
    void decodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Check>("check");

        QTest::newRow("login") << "login.json" << Check([](const std::string &body) {
            const auto r = LoginResponse::fromJson(parseReply(body));
            QCOMPARE(r.role(), "student");
            QCOMPARE(r.userId(), "stu-ananya-rao");
        });
        QTest::newRow("assignments") << "assignments.json" << Check([](const std::string &body) {
            // decodeListBody reads the list under the given key straight from the body text.
            const auto list = decodeListBody<Assignment>(body, "assignments");
            QCOMPARE(list.size(), 7);
            // At least one of the seven assignments must be flagged as a mock paper, which checks
            // that the flag decodes and not just the list length.
            QVERIFY(std::any_of(list.begin(), list.end(), [](const Assignment &a) { return a.isMockPaper(); }));
        });
        QTest::newRow("mock tests") << "mock-tests.json" << Check([](const std::string &body) {
            const auto reply = parseReply(body);
            // There is no record type for mock tests here, so only the array's presence and that
            // it is not empty are checked, through requiredArray.
            QVERIFY(JsonObjectReader(reply).requiredArray("mock_tests").size() > 0);
        });
        QTest::newRow("attempt") << "attempt.json" << Check([](const std::string &body) {
            const auto a = AssignmentAttempt::fromJson(parseReply(body));
            QCOMPARE(a.assignmentId(), "asg-algebra");
            QCOMPARE(a.durationMinutes(), 15);
            QVERIFY(!a.questions().isEmpty());
            QVERIFY(!a.questions().first().options().isEmpty());
        });
        QTest::newRow("assignment result") << "assignment-result.json" << Check([](const std::string &body) {
            const auto r = AssignmentResult::fromJson(parseReply(body));
            QCOMPARE(r.correct(), 3);
            QCOMPARE(r.scorePercentage(), 60.0);
            QCOMPARE(r.conceptWisePerformance().concepts().first(), "Like terms");
        });
        QTest::newRow("progress") << "progress.json" << Check([](const std::string &body) {
            const auto list = decodeListBody<AssignmentProgressEntry>(body, "progress");
            // The first progress entry's percentage must come back as the double 80.0, not as an
            // absent value.
            QCOMPARE(list.first().scorePercentage(), std::optional<double>(80.0));
        });
        QTest::newRow("concepts") << "concepts.json" << Check([](const std::string &body) {
            const auto list = decodeListBody<ConceptAnalytic>(body, "concepts");
            QCOMPARE(list.first().conceptName(), "Evaluating expressions");
            QCOMPARE(list.first().accuracyPercentage(), 100.0);
        });
        QTest::newRow("own result") << "own-result.json" << Check([](const std::string &body) {
            const auto r = StudentOwnResult::fromJson(parseReply(body));
            QCOMPARE(r.totalQuestions(), 5);
            QCOMPARE(r.questionResults().size(), 5);
        });
        QTest::newRow("exams") << "exams.json" << Check([](const std::string &body) {
            const auto list = decodeListBody<PracticeExam>(body, "exams");
            QCOMPARE(list.first().examType(), "NSO");
            // last() picks the final class of the first exam, so the check also depends on the
            // order of classes in the file.
            QCOMPARE(list.first().classes().last().classNum(), 8);
        });
        QTest::newRow("practice start") << "practice-start.json" << Check([](const std::string &body) {
            const auto s = PracticeStartResponse::fromJson(parseReply(body));
            QCOMPARE(s.questions().size(), 5);
        });
        QTest::newRow("practice submit") << "practice-submit.json" << Check([](const std::string &body) {
            const auto s = PracticeSubmitResponse::fromJson(parseReply(body));
            QCOMPARE(s.score(), 2);
            QCOMPARE(s.total(), 5);
            QCOMPARE(s.questions().size(), 5);
        });
        QTest::newRow("practice result") << "practice-result.json" << Check([](const std::string &body) {
            const auto r = PracticeResultDetail::fromJson(parseReply(body));
            QCOMPARE(r.examType(), "NSO");
            QCOMPARE(r.scorePercentage(), 40.0);
        });
        QTest::newRow("practice history") << "practice-history.json" << Check([](const std::string &body) {
            const auto list = decodeListBody<PracticeHistoryItem>(body, "history");
            QVERIFY(!list.isEmpty());
            QCOMPARE(list.first().examType(), "IMO");
        });
    }

    void decodes()
    {
        QFETCH(QString, file);
        QFETCH(Check, check);
        const std::string body = read(file);
        // An empty body means read() failed; the file name is printed so the missing corpus file
        // is easy to find.
        QVERIFY2(!body.empty(), qPrintable(file));
        // A failed QCOMPARE inside the check records the failure and returns from the lambda, so
        // the row still fails. A DecodeError is caught instead and its text is printed below.
        const QString failure = decodeFailure([&] { check(body); });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(RealRepliesTest)
#include "RealRepliesTest.moc"
