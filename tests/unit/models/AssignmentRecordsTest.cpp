/*
 * Checks how Assignment, Question, AssignmentAttempt and AssignmentResult decode from JSON
 * replies. Each `_data` function fills columns and rows, and the matching test fetches them and
 * compares every accessor with its column. The Rejects tests run the decode inside decodeFailure
 * and require the failure text to name the offending key, and its position when it sits inside a
 * list. On Assignment and AssignmentResult the rows show that missing and null fields take
 * defaults. Question and the attempt's assignment_id must be present, and one bad element fails a
 * whole list.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentResult.h"
#include "core/json/JsonObjectReader.h"
#include "shared/models/Question.h"

#include <QTest>

class AssignmentRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Optional fields use QVariant columns. An empty QVariant expects no value, and a filled one
    // also fixes the type expected, so QVariant(85.0) asks for a double.
    void assignment_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("assignmentId");
        QTest::addColumn<QString>("assignmentType");
        QTest::addColumn<QVariant>("subject");
        QTest::addColumn<int>("totalQuestions");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("scorePercentage");
        QTest::addColumn<bool>("isMockPaper");

        // An empty object shows every default at once: empty id, type "chapter", no subject, zero
        // questions, status "pending", no percentage and not a mock paper.
        QTest::newRow("empty object takes every default")
            << QByteArray("{}") << "" << "chapter" << QVariant() << 0 << "pending" << QVariant() << false;
        // Explicit nulls must behave exactly like missing keys, so this row repeats the
        // expectations of the empty object.
        QTest::newRow("nulls take the defaults too")
            << QByteArray(R"({"assignment_id":null,"assignment_type":null,"subject":null,"total_questions":null,
                              "status":null,"score_percentage":null})")
            << "" << "chapter" << QVariant() << 0 << "pending" << QVariant() << false;
        // The reply sends 85 as a JSON whole number, and the expected QVariant(85.0) requires it
        // to come back as a double.
        QTest::newRow("whole percentage becomes a real")
            << QByteArray(R"({"assignment_id":"a1","subject":"Maths","total_questions":20,"status":"completed",
                              "score_percentage":85})")
            << "a1" << "chapter" << QVariant(QStringLiteral("Maths")) << 20 << "completed" << QVariant(85.0) << false;
        QTest::newRow("fractional percentage kept")
            << QByteArray(R"({"score_percentage":66.7})") << "" << "chapter" << QVariant() << 0 << "pending"
            << QVariant(66.7) << false;
        // isMockPaper follows from assignmentType, and only the exact text "mock_paper" sets it.
        // The next row shows that a different letter case does not count.
        QTest::newRow("mock paper")
            << QByteArray(R"({"assignment_type":"mock_paper"})") << "" << "mock_paper" << QVariant() << 0
            << "pending" << QVariant() << true;
        QTest::newRow("mock paper compared exactly")
            << QByteArray(R"({"assignment_type":"Mock_Paper"})") << "" << "Mock_Paper" << QVariant() << 0
            << "pending" << QVariant() << false;
        // Status is neither normalised nor checked against known values, so unfamiliar text is
        // stored as it arrived.
        QTest::newRow("unknown status kept as sent")
            << QByteArray(R"({"status":"Completed"})") << "" << "chapter" << QVariant() << 0 << "Completed"
            << QVariant() << false;
    }

    void assignment()
    {
        QFETCH(QByteArray, reply);
        // json() turns the raw bytes into the value fromJson reads, and each QTEST compares one
        // accessor with the column of the same name.
        const Assignment a = Assignment::fromJson(json(reply));
        QTEST(a.assignmentId(), "assignmentId");
        QTEST(a.assignmentType(), "assignmentType");
        QTEST(a.subjectVariant(), "subject");
        QTEST(a.totalQuestions(), "totalQuestions");
        QTEST(a.status(), "status");
        QTEST(a.scorePercentageVariant(), "scorePercentage");
        QTEST(a.isMockPaper(), "isMockPaper");
    }

    // Fields with no default come back as std::optional: a present value arrives wrapped, and an
    // empty object leaves all four unset.
    void assignmentOptionalFields()
    {
        const Assignment a = Assignment::fromJson(json(R"({"score":17,"title":"Term 1","chapters":["Light","Sound"],
                                                         "due_date":"2026-01-05T10:00:00Z","duration_minutes":45})"));
        QCOMPARE(a.score(), std::optional<int>(17));
        QCOMPARE(a.title(), std::optional<QString>("Term 1"));
        QCOMPARE(a.chapters(), std::optional<QStringList>(QStringList{"Light", "Sound"}));
        QCOMPARE(a.dueDate(), std::optional<QString>("2026-01-05T10:00:00Z"));
        QCOMPARE(a.durationMinutes(), 45);

        const Assignment empty = Assignment::fromJson(json("{}"));
        QVERIFY(!empty.score() && !empty.title() && !empty.chapters() && !empty.dueDate());
    }

    // Every row must fail and the text must name the offending key.
    void assignmentRejects_data()
    {
        // named is a substring the failure text must contain, either a quoted key or a position
        // such as item 2 of a list.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("named");

        // Positions in failure texts count from 1. The number 3 is the second element of chapters,
        // so the text reads item 2.
        QTest::newRow("number among chapters") << QByteArray(R"({"chapters":["Light",3]})") << "item 2 of \"chapters\"";
        QTest::newRow("chapters not a list") << QByteArray(R"({"chapters":"Light"})") << "\"chapters\"";
        // 10.0 is refused even though its value is whole, because integer fields accept only
        // numbers written without a decimal point.
        QTest::newRow("fractional question count") << QByteArray(R"({"total_questions":10.0})") << "\"total_questions\"";
        QTest::newRow("question count as text") << QByteArray(R"({"total_questions":"10"})") << "\"total_questions\"";
        QTest::newRow("fractional score") << QByteArray(R"({"score":2.5})") << "\"score\"";
        QTest::newRow("percentage as text") << QByteArray(R"({"score_percentage":"85"})") << "\"score_percentage\"";
        QTest::newRow("subject as number") << QByteArray(R"({"subject":5})") << "\"subject\"";
        QTest::newRow("id as number") << QByteArray(R"({"assignment_id":12})") << "\"assignment_id\"";
        QTest::newRow("due date as number") << QByteArray(R"({"due_date":20260105})") << "\"due_date\"";
        // When the top-level value is not an object, there is no key to name, so the failure text
        // names "the reply" instead.
        QTest::newRow("not an object") << QByteArray(R"(["a1"])") << "the reply";
    }

    void assignmentRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, named);
        // The decoded value is discarded, because only the failure text that decodeFailure returns
        // matters here.
        const QString failure = decodeFailure([&] { Assignment::fromJson(json(reply)); });
        // If the name is missing, QVERIFY2 prints the actual failure text, which shows what was
        // produced instead.
        QVERIFY2(failure.contains(named), qPrintable(failure));
    }

    void question_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("failureNames"); // empty: decodes

        // figure_url_2 may be null, unlike question_id, question and options, whose missing or
        // null values fail in the rows below.
        QTest::newRow("complete") << QByteArray(R"({"question_id":7,"question":"2+2?","options":["3","4"],
                                                    "figure_url":"img/f.png","figure_url_2":null})")
                                  << "";
        // An id written as digit text is refused and is not converted to a number.
        QTest::newRow("id as digit string") << QByteArray(R"({"question_id":"7","question":"q","options":[]})")
                                            << "\"question_id\"";
        QTest::newRow("fractional id") << QByteArray(R"({"question_id":7.0,"question":"q","options":[]})")
                                       << "\"question_id\"";
        QTest::newRow("id missing") << QByteArray(R"({"question":"q","options":[]})") << "\"question_id\"";
        QTest::newRow("text null") << QByteArray(R"({"question_id":7,"question":null,"options":[]})")
                                   << "\"question\"";
        QTest::newRow("options missing") << QByteArray(R"({"question_id":7,"question":"q"})") << "\"options\"";
        QTest::newRow("options null") << QByteArray(R"({"question_id":7,"question":"q","options":null})")
                                      << "\"options\"";
        QTest::newRow("number among options")
            << QByteArray(R"({"question_id":7,"question":"q","options":["a",1]})") << "item 2 of \"options\"";
        // option_urls must be an object whose values are all text. A single null value fails the
        // whole map even though the key is present.
        QTest::newRow("option picture null")
            << QByteArray(R"({"question_id":7,"question":"q","options":["a"],"option_urls":{"a":null}})")
            << "\"option_urls\"";
        QTest::newRow("option pictures as list")
            << QByteArray(R"({"question_id":7,"question":"q","options":["a"],"option_urls":["u"]})")
            << "\"option_urls\"";
    }

    void question()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, failureNames);
        const QString failure = decodeFailure([&] { Question::fromJson(json(reply)); });
        // An empty failureNames column means the reply must decode with no failure at all.
        if (failureNames.isEmpty())
            QCOMPARE(failure, QString());
        else
            QVERIFY2(failure.contains(failureNames), qPrintable(failure));
    }

    void questionFields()
    {
        // options keeps the reply's order B, A, C rather than sorting it.
        const Question q = Question::fromJson(json(R"({"question_id":7,"question":"Pick","options":["B","A","C"],
                                                     "figure_url":"img/f.png",
                                                     "option_urls":{"A":"img/a.png"}})"));
        QCOMPARE(q.questionId(), 7);
        QCOMPARE(q.questionText(), "Pick");
        QCOMPARE(q.options(), (QStringList{"B", "A", "C"}));
        QCOMPARE(q.figureUrl(), std::optional<QString>("img/f.png"));
        // figureUrl2 is unset because the reply did not send that key.
        QVERIFY(!q.figureUrl2());
        // A picture for one option only: the others show their text.
        QVERIFY(q.optionUrls());
        // urlFor returns the picture for an option listed in option_urls and empty text for any
        // other. hasUrl tells the two cases apart.
        QCOMPARE(q.optionUrls()->urlFor("A"), "img/a.png");
        QVERIFY(q.optionUrls()->hasUrl("A"));
        QVERIFY(!q.optionUrls()->hasUrl("B"));
        QCOMPARE(q.optionUrls()->urlFor("B"), QString());
    }

    void attempt()
    {
        // Questions keep reply order: item 0 has id 9 and item 1 has id 2, so nothing sorts them
        // by id.
        const AssignmentAttempt a = AssignmentAttempt::fromJson(json(R"({"assignment_id":"a1","duration_minutes":30,
            "questions":[{"question_id":9,"question":"first","options":["x"]},
                         {"question_id":2,"question":"second","options":["y","z"]}]})"));
        QCOMPARE(a.assignmentId(), "a1");
        QCOMPARE(a.durationMinutes(), 30);
        QCOMPARE(a.questions().size(), 2);
        QCOMPARE(a.questions()[0].questionId(), 9);
        QCOMPARE(a.questions()[1].questionText(), "second");

        // Only assignment_id is required here. Without questions the list is empty and the
        // duration falls back to 0.
        const AssignmentAttempt bare = AssignmentAttempt::fromJson(json(R"({"assignment_id":"a1"})"));
        QVERIFY(bare.questions().isEmpty());
        QCOMPARE(bare.durationMinutes(), 0);
    }

    void attemptRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("named");

        QTest::newRow("no assignment id") << QByteArray(R"({"questions":[]})") << "\"assignment_id\"";
        QTest::newRow("question not an object")
            << QByteArray(R"({"assignment_id":"a1","questions":[{"question_id":1,"question":"q","options":[]},"q2"]})")
            << "item 2 of \"questions\"";
        // A nested failure is reported from the inside out, so a valid first question does not
        // save the attempt when the second one's id is text.
        QTest::newRow("bad question fails the attempt")
            << QByteArray(R"({"assignment_id":"a1","questions":[{"question_id":1,"question":"q","options":[]},
                                                                   {"question_id":"2","question":"q","options":[]}]})")
            << "\"question_id\" in item 2 of \"questions\"";
        QTest::newRow("questions not a list") << QByteArray(R"({"assignment_id":"a1","questions":{}})") << "\"questions\"";
        QTest::newRow("fractional duration") << QByteArray(R"({"assignment_id":"a1","duration_minutes":30.5})")
                                             << "\"duration_minutes\"";
    }

    void attemptRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, named);
        const QString failure = decodeFailure([&] { AssignmentAttempt::fromJson(json(reply)); });
        QVERIFY2(failure.contains(named), qPrintable(failure));
    }

    void result_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("totalQuestions");
        QTest::addColumn<int>("correct");
        QTest::addColumn<double>("scorePercentage");
        QTest::addColumn<QStringList>("concepts");

        // AssignmentResult keeps scorePercentage as a plain double rather than a variant, so
        // missing and null both read as 0.0.
        QTest::newRow("empty object") << QByteArray("{}") << 0 << 0 << 0.0 << QStringList();
        QTest::newRow("null percentage is 0.0")
            << QByteArray(R"({"total_questions":4,"correct":1,"score_percentage":null,"concept_wise_performance":null})")
            << 4 << 1 << 0.0 << QStringList();
        QTest::newRow("whole percentage becomes a real")
            << QByteArray(R"({"total_questions":20,"correct":17,"score_percentage":85})") << 20 << 17 << 85.0
            << QStringList();
        // concepts() lists names in the order the reply sent them. Refraction, Atoms, Motion is
        // not alphabetical, so the order cannot come from sorting.
        QTest::newRow("concepts keep the reply's order")
            << QByteArray(R"({"concept_wise_performance":{"Refraction":{"correct":1,"total":2},
                              "Atoms":{"correct":0,"total":1},"Motion":{"correct":3,"total":3}}})")
            << 0 << 0 << 0.0 << QStringList{"Refraction", "Atoms", "Motion"};
    }

    void result()
    {
        QFETCH(QByteArray, reply);
        const AssignmentResult r = AssignmentResult::fromJson(json(reply));
        QTEST(r.totalQuestions(), "totalQuestions");
        QTEST(r.correct(), "correct");
        QTEST(r.scorePercentage(), "scorePercentage");
        QTEST(r.conceptWisePerformance().concepts(), "concepts");
    }

    // Each concept's value stays raw JSON: extra keys survive and even a plain string is accepted.
    // The surrounding map must still be an object, and correct must still be a whole number.
    void resultConceptValuesStayUndecoded()
    {
        const AssignmentResult r = AssignmentResult::fromJson(
            json(R"({"concept_wise_performance":{"Atoms":{"correct":2,"total":5,"extra":[1]},"Odd":"n/a"}})"));
        const auto *atoms = r.conceptWisePerformance().value("Atoms");
        QVERIFY(atoms);
        // dump reproduces the keys in the order they were sent, including the extra list the
        // record does not itself read.
        QCOMPARE(atoms->dump(), std::string(R"({"correct":2,"total":5,"extra":[1]})"));
        QCOMPARE(r.conceptWisePerformance().value("Odd")->get<std::string>(), "n/a");

        // A list where the object of concepts is expected fails the decode.
        QVERIFY(!decodeFailure([] { AssignmentResult::fromJson(json(R"({"concept_wise_performance":[]})")); })
                     .isEmpty());
        // correct follows the whole-number rule, so 3.0 fails just as 10.0 does for
        // total_questions.
        QVERIFY(!decodeFailure([] { AssignmentResult::fromJson(json(R"({"correct":3.0})")); }).isEmpty());
    }

    // The list under "assignments" as the service reads it: missing or null is empty, and one bad
    // row fails the whole list.
    void assignmentList()
    {
        QVERIFY(listUnder<Assignment>(R"({"assignments":null})", "assignments").isEmpty());
        QVERIFY(listUnder<Assignment>("{}", "assignments").isEmpty());
        // The list keeps reply order, so "b" stays first even though "a" would sort before it.
        const auto list = listUnder<Assignment>(R"({"assignments":[{"assignment_id":"b"},{"assignment_id":"a"}]})", "assignments");
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].assignmentId(), "b");
        // The first row {} decodes fine, yet the second row's number among its chapters fails the
        // whole list. The text nests positions inside out, each counted from 1.
        const QString failure = decodeFailure([] {
            listUnder<Assignment>(R"({"assignments":[{},{"chapters":[1]}]})", "assignments");
        });
        QCOMPARE(failure, "Unexpected reply from the server: item 1 of \"chapters\" in item 2 of \"assignments\" "
                          "should be text, but it is a whole number.");
    }
};

QTEST_GUILESS_MAIN(AssignmentRecordsTest)
#include "AssignmentRecordsTest.moc"
