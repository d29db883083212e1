/*
 * Checks how the practice records decode: exam lists, single questions, session starts,
 * per-question results, submissions, fetched results and history rows. Some tests compare full
 * DecodeError text, so item numbers and the nesting of key paths are pinned down. Others only
 * require that the failure names the offending place. A recurring rule is that a key present with
 * the wrong JSON kind fails the whole reply, even if the record never reads it back. A missing key
 * may fall back to a default or stay absent, depending on the field.
 */
#include "DecodeTestHelpers.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/PracticeClassInfo.h"
#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeQuestion.h"
#include "shared/models/PracticeQuestionResult.h"
#include "shared/models/PracticeResultDetail.h"
#include "shared/models/PracticeStartResponse.h"
#include "shared/models/PracticeSubmitResponse.h"

#include <QTest>

// The isCorrect data column holds std::optional<bool>, which a QTest data table can only store
// once it is registered as a metatype.
Q_DECLARE_METATYPE(std::optional<bool>)

class PracticeRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void exams()
    {
        // The first exam and the first class are empty objects. They show that missing keys fall
        // back to "" for text, 0 for numbers and an empty list for classes, rather than failing.
        const auto list = listUnder<PracticeExam>(R"({"exams":[{},
            {"exam_type":"NSO","label":"Science Olympiad","classes":[{},{"class_num":8,"question_count":120}]}]})", "exams");
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].examType(), "");
        QCOMPARE(list[0].label(), "");
        QVERIFY(list[0].classes().isEmpty());
        QCOMPARE(list[1].label(), "Science Olympiad");
        QCOMPARE(list[1].classes().size(), 2);
        QCOMPARE(list[1].classes()[0].classNum(), 0);
        QCOMPARE(list[1].classes()[0].questionCount(), 0);
        QCOMPARE(list[1].classes()[1].classNum(), 8);
        QCOMPARE(list[1].classes()[1].questionCount(), 120);
    }

    // One wrong class anywhere fails the whole exam list, with its place named.
    void examListRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");

        // Item numbers count from 1, so the bad class in the second exam reads as item 1 of
        // classes in item 2 of exams. The valid first exam does not save the list, and the digit
        // string "8" is not converted to a number.
        QTest::newRow("class as digit string")
            << QByteArray(R"({"exams":[{"classes":[{"class_num":6}]},{"classes":[{"class_num":"8"}]}]})")
            << "Unexpected reply from the server: \"class_num\" in item 1 of \"classes\" in item 2 of \"exams\" "
               "should be a whole number, but it is text.";
        // 12.0 is rejected for a whole-number field even though its value is integral, so the
        // check looks at the kind of JSON number and not at its value.
        QTest::newRow("pool size 12.0")
            << QByteArray(R"({"exams":[{"classes":[{"class_num":6},{"question_count":12.0}]}]})")
            << "Unexpected reply from the server: \"question_count\" in item 2 of \"classes\" in item 1 of \"exams\" "
               "should be a whole number, but it is a number with a decimal point.";
        // An object keyed by exam type is not accepted where a list is expected.
        QTest::newRow("exams not a list")
            << QByteArray(R"({"exams":{"NSO":{}}})")
            << "Unexpected reply from the server: \"exams\" should be a list, but it is an object.";
        QTest::newRow("label as number")
            << QByteArray(R"({"exams":[{"label":1}]})")
            << "Unexpected reply from the server: \"label\" in item 1 of \"exams\" should be text, but it is a whole number.";
    }

    void examListRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QCOMPARE(decodeFailure([&] { listUnder<PracticeExam>(reply, "exams"); }), message);
    }

    void question()
    {
        // An empty object decodes without error. source falls back to "ai_generated", while
        // difficulty, year and option_urls stay absent instead of getting defaults.
        const PracticeQuestion bare = PracticeQuestion::fromJson(json("{}"));
        QCOMPARE(bare.source(), "ai_generated");
        QVERIFY(!bare.difficulty());
        QVERIFY(!bare.year());
        QVERIFY(bare.options().isEmpty());
        QVERIFY(!bare.optionUrls());

        const PracticeQuestion full = PracticeQuestion::fromJson(json(R"({"mcq_id":"m1","question":"Which?",
            "options":["Iron","Gold"],"difficulty":"hard","source":"past_paper","year":2019,"concept_name":"Metals",
            "option_urls":{"Gold":"img/g.png"}})"));
        QCOMPARE(full.mcqId(), "m1");
        QCOMPARE(full.options(), (QStringList{"Iron", "Gold"}));
        QCOMPARE(full.difficulty(), std::optional<QString>("hard"));
        QCOMPARE(full.source(), "past_paper");
        QCOMPARE(full.year(), std::optional<int>(2019));
        // urlFor looks a picture up by the option's text, so the key is "Gold" itself, not its
        // position in options.
        QCOMPARE(full.optionUrls()->urlFor("Gold"), "img/g.png");
    }

    // These rows only require that the failure text contains the named place, not the full
    // sentence.
    void questionRejects_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("named");

        QTest::newRow("number among options") << QByteArray(R"({"options":["a",2,"c"]})") << "item 2 of \"options\"";
        QTest::newRow("option picture null") << QByteArray(R"({"option_urls":{"a":"u","b":null}})") << "\"option_urls\"";
        // A key the test never reads back is still type-checked, so a number under concept_name
        // fails the whole question.
        QTest::newRow("concept name as number, not kept") << QByteArray(R"({"concept_name":4})") << "\"concept_name\"";
        // year is a whole-number field, so 2019.5 fails instead of being truncated.
        QTest::newRow("fractional year") << QByteArray(R"({"year":2019.5})") << "\"year\"";
        QTest::newRow("difficulty as number") << QByteArray(R"({"difficulty":3})") << "\"difficulty\"";
    }

    void questionRejects()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, named);
        const QString failure = decodeFailure([&] { PracticeQuestion::fromJson(json(reply)); });
        // When the named place is not in the text, QVERIFY2 prints the actual failure. This also
        // covers a reply that did not throw at all, since the text is then empty.
        QVERIFY2(failure.contains(named), qPrintable(failure));
    }

    void start_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("questionCount");
        QTest::addColumn<QString>("failureNames");

        // A reply with only attempt_id decodes, with an empty question list.
        QTest::newRow("without questions") << QByteArray(R"({"attempt_id":"p1"})") << 0 << "";
        QTest::newRow("with questions")
            << QByteArray(R"({"attempt_id":"p1","chapter_name":"Mixed","exam_type":"NSO","total":2,
                              "questions":[{"mcq_id":"a"},{"mcq_id":"b"}]})")
            << 2 << "";
        // A count sent as the text "10" is rejected, not parsed.
        QTest::newRow("total as digit string, not kept") << QByteArray(R"({"total":"10"})") << 0 << "\"total\"";
        QTest::newRow("chapter name as number, not kept") << QByteArray(R"({"chapter_name":1})") << 0
                                                          << "\"chapter_name\"";
        // A null inside the options of the second question fails the whole start reply. The
        // message gives the path from the innermost list outward.
        QTest::newRow("bad question fails the session")
            << QByteArray(R"({"questions":[{"mcq_id":"a"},{"options":[null]}]})") << 0
            << "item 1 of \"options\" in item 2 of \"questions\"";
    }

    void start()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, questionCount);
        QFETCH(QString, failureNames);
        // start stays empty when fromJson throws. The optional lets the lambda assign a result
        // without the response needing a default constructor.
        std::optional<PracticeStartResponse> start;
        const QString failure = decodeFailure([&] { start = PracticeStartResponse::fromJson(json(reply)); });
        // Rows that name a failure stop after the message check, because start holds nothing to
        // inspect. Every other row must decode cleanly, which the empty failure string below
        // confirms.
        if (!failureNames.isEmpty()) {
            QVERIFY2(failure.contains(failureNames), qPrintable(failure));
            return;
        }
        QCOMPARE(failure, QString());
        // Only the two passing rows reach this point, and both send attempt_id "p1".
        QCOMPARE(start->attemptId(), "p1");
        QCOMPARE(start->questions().size(), questionCount);
    }

    void isCorrect_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<std::optional<bool>>("expected");

        QTest::newRow("true") << QByteArray(R"({"is_correct":true})") << std::optional<bool>(true);
        QTest::newRow("false") << QByteArray(R"({"is_correct":false})") << std::optional<bool>(false);
        // Unlike the other fields, is_correct never throws. Any non-boolean value, even 1 or the
        // text "true", reads as false.
        QTest::newRow("number 1") << QByteArray(R"({"is_correct":1})") << std::optional<bool>(false);
        QTest::newRow("string true") << QByteArray(R"({"is_correct":"true"})") << std::optional<bool>(false);
        QTest::newRow("object") << QByteArray(R"({"is_correct":{}})") << std::optional<bool>(false);
        // Missing and null both give an empty optional, which the variant form turns into an
        // invalid QVariant.
        QTest::newRow("missing") << QByteArray("{}") << std::optional<bool>();
        QTest::newRow("null") << QByteArray(R"({"is_correct":null})") << std::optional<bool>();
    }

    void isCorrect()
    {
        QFETCH(QByteArray, reply);
        QFETCH(std::optional<bool>, expected);
        const PracticeQuestionResult r = PracticeQuestionResult::fromJson(json(reply));
        QCOMPARE(r.isCorrect(), expected);
        // The variant mirrors the optional: a bool QVariant when a value is present, an invalid
        // QVariant when absent.
        QCOMPARE(r.isCorrectVariant(), expected ? QVariant(*expected) : QVariant());
    }

    void questionResult()
    {
        // A null year reads as absent, and a missing source falls back to "ai_generated", as it
        // does for PracticeQuestion.
        const PracticeQuestionResult r = PracticeQuestionResult::fromJson(json(R"({"question":"Q","options":["a","b"],
            "selected_answer":"b","correct_answer":"a","mcq_id":"m","concept_name":"c","year":null})"));
        QCOMPARE(r.selectedAnswer(), std::optional<QString>("b"));
        QCOMPARE(r.correctAnswer(), "a");
        QCOMPARE(r.source(), "ai_generated");
        QVERIFY(!r.year());
        // A missing selected_answer gives no value, not an empty string.
        QVERIFY(!PracticeQuestionResult::fromJson(json("{}")).selectedAnswer());
        // mcq_id and selected_answer must be text when present; a number under either one throws.
        QVERIFY(!decodeFailure([] { PracticeQuestionResult::fromJson(json(R"({"mcq_id":5})")); }).isEmpty());
        QVERIFY(!decodeFailure([] { PracticeQuestionResult::fromJson(json(R"({"selected_answer":0})")); }).isEmpty());
    }

    // Submission reply, fetched result and history row share keys but differ on a missing
    // percentage: 0.0 for the first two, absent for a history row.
    void percentages_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QVariant>("submit");
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<QVariant>("history");

        // A whole 75 comes back as the double 75.0 from all three records.
        QTest::newRow("whole") << QByteArray(R"({"score_percentage":75})") << QVariant(75.0) << QVariant(75.0)
                               << QVariant(75.0);
        QTest::newRow("fraction") << QByteArray(R"({"score_percentage":62.5})") << QVariant(62.5) << QVariant(62.5)
                                  << QVariant(62.5);
        QTest::newRow("missing") << QByteArray("{}") << QVariant(0.0) << QVariant(0.0) << QVariant();
        QTest::newRow("null") << QByteArray(R"({"score_percentage":null})") << QVariant(0.0) << QVariant(0.0)
                              << QVariant();
    }

    void percentages()
    {
        QFETCH(QByteArray, reply);
        // QTEST compares the value with the named column of the current row. Wrapping the double
        // in a QVariant lets one QVariant column hold both real numbers and the invalid value used
        // for an absent history percentage.
        QTEST(QVariant(PracticeSubmitResponse::fromJson(json(reply)).scorePercentage()), "submit");
        QTEST(QVariant(PracticeResultDetail::fromJson(json(reply)).scorePercentage()), "detail");
        // scorePercentageVariant already returns a QVariant, so it is compared as is.
        QTEST(PracticeHistoryItem::fromJson(json(reply)).scorePercentageVariant(), "history");
    }

    void conceptMaps_data()
    {
        QTest::addColumn<QByteArray>("concepts");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("fails");

        // Zinc, Acids and Mass are not in alphabetical order, so this row fails if concepts()
        // sorted the keys. nlohmann::ordered_json keeps the parse order for the decoder to follow.
        QTest::newRow("order of the reply")
            << QByteArray(R"({"Zinc":{"correct":1,"total":2},"Acids":{"correct":0,"total":1},"Mass":{"correct":2,"total":2}})")
            << QStringList{"Zinc", "Acids", "Mass"} << false;
        // A null map reads as empty, like a missing one, and is not an error.
        QTest::newRow("null") << QByteArray("null") << QStringList() << false;
        QTest::newRow("empty") << QByteArray("{}") << QStringList() << false;
        // A list or a string where the map belongs makes each of the three records throw.
        QTest::newRow("array fails") << QByteArray(R"([{"correct":1}])") << QStringList() << true;
        QTest::newRow("text fails") << QByteArray(R"("Zinc")") << QStringList() << true;
    }

    // All three practice results read the same map the same way.
    void conceptMaps()
    {
        QFETCH(QByteArray, concepts);
        QFETCH(QStringList, expected);
        QFETCH(bool, fails);
        // The row's raw JSON is spliced in as the value, so "null" becomes
        // {"concept_wise_performance":null}.
        const auto reply = json("{\"concept_wise_performance\":" + concepts + "}");
        if (fails) {
            // All three failures are collected first, then each must name the key. A record that
            // silently accepted the bad map would give an empty string and fail the check.
            for (const QString &failure :
                 {decodeFailure([&] { PracticeSubmitResponse::fromJson(reply); }),
                  decodeFailure([&] { PracticeResultDetail::fromJson(reply); }),
                  decodeFailure([&] { PracticeHistoryItem::fromJson(reply); })})
                QVERIFY2(failure.contains("\"concept_wise_performance\""), qPrintable(failure));
            return;
        }
        QCOMPARE(PracticeSubmitResponse::fromJson(reply).conceptWisePerformance().concepts(), expected);
        QCOMPARE(PracticeResultDetail::fromJson(reply).conceptWisePerformance().concepts(), expected);
        QCOMPARE(PracticeHistoryItem::fromJson(reply).conceptWisePerformance().concepts(), expected);
    }

    void submitResponse()
    {
        const PracticeSubmitResponse r = PracticeSubmitResponse::fromJson(json(R"({"attempt_id":"p9","score":3,"total":5,
            "questions":[{"question":"one","is_correct":true},{"question":"two"}]})"));
        QCOMPARE(r.attemptId(), "p9");
        QCOMPARE(r.score(), 3);
        QCOMPARE(r.total(), 5);
        QCOMPARE(r.questions().size(), 2);
        QCOMPARE(r.questions()[1].questionText(), "two");
        // score must be a whole number; 3.0 throws even though its value is integral.
        QVERIFY(!decodeFailure([] { PracticeSubmitResponse::fromJson(json(R"({"score":3.0})")); }).isEmpty());
    }

    // The plain constructor gives the same record the screen would get by fetching it.
    void resultDetailConstructor()
    {
        const auto reply = json(R"({"attempt_id":"p9","chapter_name":"Light","exam_type":"NSO","score":1,"total":2,
            "score_percentage":50,"concept_wise_performance":{"Optics":{"correct":1,"total":2}},
            "questions":[{"question":"q","options":["a"],"is_correct":false}],"submitted_at":"2026-01-01T00:00:00Z"})");
        const PracticeResultDetail fetched = PracticeResultDetail::fromJson(reply);
        const PracticeSubmitResponse submitted = PracticeSubmitResponse::fromJson(reply);
        // The constructor is never given the reply's attempt_id or submitted_at, yet built equals
        // fetched. So whatever operator== compares does not depend on those two keys.
        const PracticeResultDetail built("Light", "NSO", submitted.score(), submitted.total(),
                                         submitted.scorePercentage(), submitted.conceptWisePerformance(),
                                         submitted.questions());
        QVERIFY(built == fetched);
        // The comparison with an empty decoded record shows operator== does look at the content,
        // so the check above is not passing trivially.
        QVERIFY(!(built == PracticeResultDetail::fromJson(json("{}"))));
        // submitted_at and attempt_id are still type-checked on decode, even though the built
        // record never receives them.
        QVERIFY(!decodeFailure([] { PracticeResultDetail::fromJson(json(R"({"submitted_at":1})")); }).isEmpty());
        QVERIFY(!decodeFailure([] { PracticeResultDetail::fromJson(json(R"({"attempt_id":1})")); }).isEmpty());
    }

    void history()
    {
        // The second row is an empty object. It decodes, with submittedAt absent rather than an
        // empty string.
        const auto rows = listUnder<PracticeHistoryItem>(R"({"history":[{"attempt_id":"h1","chapter_name":"Light","exam_type":"NSO",
            "score":4,"total":5,"submitted_at":"2026-03-01T09:30:00Z","started_at":"2026-03-01T09:00:00Z","chapter_id":"c"},{}]})", "history");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].attemptId(), "h1");
        QCOMPARE(rows[0].submittedAt(), std::optional<QString>("2026-03-01T09:30:00Z"));
        QCOMPARE(rows[0].score(), 4);
        QVERIFY(!rows[1].submittedAt());

        // The start time is never shown, but a number there fails the whole history.
        const QString failure = decodeFailure([] {
            listUnder<PracticeHistoryItem>(R"({"history":[{"attempt_id":"h1"},{"started_at":1735689600}]})", "history");
        });
        // The first row is valid, but the list still throws at item 2, so no partial list is
        // returned.
        QCOMPARE(failure, "Unexpected reply from the server: \"started_at\" in item 2 of \"history\" should be text, "
                          "but it is a whole number.");
        // history sent as an object instead of a list must also throw.
        QVERIFY(!decodeFailure([] {
                     listUnder<PracticeHistoryItem>(R"({"history":{}})", "history");
                 }).isEmpty());
    }
};

QTEST_GUILESS_MAIN(PracticeRecordsTest)
#include "PracticeRecordsTest.moc"
