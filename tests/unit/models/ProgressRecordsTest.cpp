/*
 * Checks how assignment progress entries, concept analytics and a student's own result decode.
 * Data rows pair a reply with expected values read through the Variant accessors, so an invalid
 * QVariant stands for an absent field. Rejection rows only check that the failure names the
 * offending key or nested path. Percentages must arrive as doubles even when sent as whole
 * numbers, while whole-number fields refuse a decimal point.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/ConceptAnalytic.h"
#include "core/json/JsonObjectReader.h"
#include "shared/models/StudentOwnQuestionResult.h"
#include "shared/models/StudentOwnResult.h"

#include <QTest>

class ProgressRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void progressEntry_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QVariant>("chapter");
        QTest::addColumn<QVariant>("score");
        QTest::addColumn<int>("totalQuestions");
        QTest::addColumn<QVariant>("scorePercentage");

        // Every field of an empty entry is absent except totalQuestions, a plain int that defaults
        // to 0.
        QTest::newRow("empty") << QByteArray("{}") << QVariant() << QVariant() << 0 << QVariant();
        // A null percentage stays absent here instead of becoming 0.0 as it does in the practice
        // submission reply.
        QTest::newRow("null percentage stays absent")
            << QByteArray(R"({"chapter":"Light","score":3,"total_questions":4,"score_percentage":null})")
            << QVariant(QStringLiteral("Light")) << QVariant(3) << 4 << QVariant();
        // 85 sent as a whole number must come back as QVariant(85.0), so the comparison with a
        // double passes only if the decoder widens it.
        QTest::newRow("whole percentage becomes a real")
            << QByteArray(R"({"assignment_id":"a1","score_percentage":85,"submitted_at":"2026-02-02T10:00:00Z"})")
            << QVariant() << QVariant() << 0 << QVariant(85.0);
    }

    void progressEntry()
    {
        QFETCH(QByteArray, reply);
        const AssignmentProgressEntry e = AssignmentProgressEntry::fromJson(json(reply));
        QTEST(e.chapterVariant(), "chapter");
        QTEST(e.scoreVariant(), "score");
        QTEST(e.totalQuestions(), "totalQuestions");
        QTEST(e.scorePercentageVariant(), "scorePercentage");
    }

    // Keys that are not kept are still checked.
    void progressEntryRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("named");

        QTest::newRow("number as assignment id") << QByteArray(R"({"assignment_id":42})") << "\"assignment_id\"";
        QTest::newRow("number as submitted_at") << QByteArray(R"({"submitted_at":1})") << "\"submitted_at\"";
        // score is a whole-number field, so 3.5 fails here, while 85 is accepted as a percentage.
        QTest::newRow("fractional score") << QByteArray(R"({"score":3.5})") << "\"score\"";
        QTest::newRow("subject as list") << QByteArray(R"({"subject":[]})") << "\"subject\"";
    }

    void progressEntryRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, named);
        const QString failure = decodeFailure([&] { AssignmentProgressEntry::fromJson(json(reply)); });
        QVERIFY2(failure.contains(named), qPrintable(failure));
    }

    void conceptAnalytic_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("concept");
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<int>("correct");
        QTest::addColumn<QString>("strength");

        // Unlike the progress entry, missing values get defaults here: an empty name, 0.0
        // accuracy, 0 correct and "average" strength.
        QTest::newRow("empty") << QByteArray("{}") << "" << 0.0 << 0 << "average";
        // Null is treated exactly like a missing key.
        QTest::newRow("nulls") << QByteArray(R"({"concept":null,"accuracy_percentage":null,"strength":null})") << ""
                               << 0.0 << 0 << "average";
        QTest::newRow("whole accuracy becomes a real")
            << QByteArray(R"({"concept":"Friction","subject":"Physics","chapter":"Force","accuracy_percentage":85,
                              "correct":17,"total":20,"strength":"strong"})")
            << "Friction" << 85.0 << 17 << "strong";
        // The strength text is passed through as sent, not mapped onto a fixed set of bands.
        QTest::newRow("weakest band kept as sent") << QByteArray(R"({"strength":"needs_work"})") << "" << 0.0 << 0
                                                   << "needs_work";
    }

    void conceptAnalytic()
    {
        QFETCH(QByteArray, reply);
        const ConceptAnalytic c = ConceptAnalytic::fromJson(json(reply));
        QTEST(c.conceptName(), "concept");
        QTEST(c.accuracyPercentage(), "accuracy");
        QTEST(c.correct(), "correct");
        QTEST(c.strength(), "strength");
    }

    void conceptListFailsAsAWhole()
    {
        const QString failure = decodeFailure([] {
            // The first item is valid and the second has 3.0. The whole list fails, and the
            // message names item 2.
            listUnder<ConceptAnalytic>(R"({"concepts":[{"correct":3},{"correct":3.0}]})", "concepts");
        });
        QCOMPARE(failure, "Unexpected reply from the server: \"correct\" in item 2 of \"concepts\" should be a whole "
                          "number, but it is a number with a decimal point.");
    }

    void ownResult()
    {
        // The second question result carries only question_id, question and correct_answer, to
        // show the defaults of the other fields.
        const StudentOwnResult r = StudentOwnResult::fromJson(json(R"({"assignment_id":"a1","chapter":"Light",
            "subject":"Physics","score":1,"total_questions":2,"score_percentage":50,"submitted_at":"2026-01-01T00:00:00Z",
            "concept_wise_performance":{"Reflection":{"correct":1,"total":1},"Lenses":{"correct":0,"total":1}},
            "question_results":[{"question_id":1,"question":"A?","options":["x","y"],"concept_name":"Reflection",
                                 "selected_answer":"x","correct_answer":"x","is_correct":true},
                                {"question_id":2,"question":"B?","correct_answer":"y"}]})"));
        // Unlike ConceptAnalytic, chapter, score and percentage come back as optionals rather than
        // defaulted values.
        QCOMPARE(r.chapter(), std::optional<QString>("Light"));
        QCOMPARE(r.score(), std::optional<int>(1));
        QCOMPARE(r.scorePercentage(), std::optional<double>(50.0));
        // The concept names keep the order of the reply: Reflection before Lenses.
        QCOMPARE(r.conceptWisePerformance().concepts(), (QStringList{"Reflection", "Lenses"}));
        QCOMPARE(r.questionResults().size(), 2);
        const StudentOwnQuestionResult &first = r.questionResults()[0];
        QCOMPARE(first.options(), (QStringList{"x", "y"}));
        QCOMPARE(first.conceptName(), std::optional<QString>("Reflection"));
        QVERIFY(first.isCorrect());
        const StudentOwnQuestionResult &second = r.questionResults()[1];
        QVERIFY(second.options().isEmpty());
        QVERIFY(!second.selectedAnswer());
        // A missing is_correct reads as false.
        QVERIFY(!second.isCorrect());

        // A null question_results list reads as empty. The missing concept map reads as empty and
        // the missing percentage as absent.
        const StudentOwnResult empty = StudentOwnResult::fromJson(json(R"({"question_results":null})"));
        QVERIFY(empty.questionResults().isEmpty());
        QVERIFY(empty.conceptWisePerformance().isEmpty());
        QVERIFY(!empty.scorePercentage());
    }

    void ownResultRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("named");

        QTest::newRow("number as assignment id") << QByteArray(R"({"assignment_id":7})") << "\"assignment_id\"";
        // An inner list where an object belongs is reported by its place in question_results.
        QTest::newRow("question result not an object") << QByteArray(R"({"question_results":[[]]})")
                                                       << "item 1 of \"question_results\"";
        QTest::newRow("number among options")
            << QByteArray(R"({"question_results":[{"options":["a",1]}]})")
            << "item 2 of \"options\" in item 1 of \"question_results\"";
        // question_id must be a number, so the digit string "1" is rejected.
        QTest::newRow("question id as text, not kept")
            << QByteArray(R"({"question_results":[{"question_id":"1"}]})") << "\"question_id\"";
        // Here is_correct as text throws, whereas PracticeQuestionResult reads the same value as
        // false.
        QTest::newRow("is_correct as text")
            << QByteArray(R"({"question_results":[{"is_correct":"true"}]})") << "\"is_correct\"";
        QTest::newRow("concepts as list") << QByteArray(R"({"concept_wise_performance":[]})")
                                          << "\"concept_wise_performance\"";
    }

    void ownResultRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, named);
        const QString failure = decodeFailure([&] { StudentOwnResult::fromJson(json(reply)); });
        QVERIFY2(failure.contains(named), qPrintable(failure));
    }
};

QTEST_GUILESS_MAIN(ProgressRecordsTest)
#include "ProgressRecordsTest.moc"
