/*
 * Checks that decodeListBody, which decodes one named list from a reply body, gives the same
 * records or the same error text as the document path: parseReply on the whole body, then the
 * records of JsonObjectReader. Both paths run inside decodeFailure, and its QString result is the
 * failure message the two must share. The table covers missing, null and wrongly typed lists, bad
 * elements, repeated keys, broken text and nesting depth. historyRows checks one exact message and
 * one decoded row for a second record type.
 */
#include "DecodeTestHelpers.h"

#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "core/json/ReplyParser.h"
#include "core/json/StreamedList.h"

#include <QTest>

namespace {
// The document path the streamed one must match: parse everything, then read the list.
QString viaDocument(const QByteArray &body, QList<PracticeExam> *out)
{
    // The assignment comes last, so a failure in either step leaves out as the caller made it.
    return decodeFailure([&] {
        const auto reply = parseReply(body.toStdString());
        *out = JsonObjectReader(reply).records<PracticeExam>("exams");
    });
}

QString viaStream(const QByteArray &body, QList<PracticeExam> *out)
{
    return decodeFailure([&] { *out = decodeListBody<PracticeExam>(body.toStdString(), "exams"); });
}
} // namespace

class StreamedListTest : public QObject
{
    Q_OBJECT

private slots:
    // Same records or the same error text as the document path, row by row.
    void sameAsDocument_data()
    {
        QTest::addColumn<QByteArray>("body");

        QTest::newRow("two exams") << QByteArray(R"({"exams":[{"exam_type":"NSO","classes":[{"class_num":8}]},{}]})");
        QTest::newRow("other keys around")
            << QByteArray(R"({"count":2,"meta":{"exams":[1]},"exams":[{"label":"A"}],"tail":[[{"x":1}]]})");
        QTest::newRow("missing") << QByteArray(R"({"other":[]})");
        QTest::newRow("null") << QByteArray(R"({"exams":null})");
        QTest::newRow("empty list") << QByteArray(R"({"exams":[]})");
        QTest::newRow("not a list") << QByteArray(R"({"exams":{"NSO":{}}})");
        QTest::newRow("text instead of list") << QByteArray(R"({"exams":"NSO"})");
        QTest::newRow("element not an object") << QByteArray(R"({"exams":[{},[{}],{}]})");
        QTest::newRow("null element") << QByteArray(R"({"exams":[{},null]})");
        QTest::newRow("first bad element wins")
            << QByteArray(R"({"exams":[{"label":1},{"classes":[{"class_num":"8"}]}]})");
        QTest::newRow("nested failure") << QByteArray(R"({"exams":[{},{"classes":[{},{"question_count":12.0}]}]})");
        // The row names expect the later value to decide. Whatever the document path does with a
        // repeated key, the stream must match it, records and error alike.
        QTest::newRow("repeated key: last wins") << QByteArray(R"({"exams":[{"label":1}],"exams":[{"label":"ok"}]})");
        QTest::newRow("repeated key: last fails") << QByteArray(R"({"exams":[{"label":"ok"}],"exams":5})");
        QTest::newRow("repeated key: null last") << QByteArray(R"({"exams":[{"label":"ok"}],"exams":null})");
        // A failed element comes before the syntax error here. The stream must report whichever of
        // the two the document path reports.
        QTest::newRow("bad element, then broken JSON") << QByteArray(R"({"exams":[{"label":1}],)");
        QTest::newRow("trailing garbage") << QByteArray(R"({"exams":[]} x)");
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("reply is a list") << QByteArray(R"([{"exams":[]}])");
        QTest::newRow("reply is a number") << QByteArray("42");
        // 70 levels inside an element, and 64 levels outside after the enclosing object, both
        // exceed the 64-level limit. 63 levels outside comes to exactly 64 and stays within it.
        QTest::newRow("too deep inside an element")
            << QByteArray(R"({"exams":[{"label":)") + QByteArray(70, '[') + QByteArray(70, ']') + "}]}";
        QTest::newRow("too deep elsewhere") << QByteArray(R"({"exams":[],"x":)") + QByteArray(64, '[') + QByteArray(64, ']') + "}";
        QTest::newRow("just deep enough") << QByteArray(R"({"exams":[],"x":)") + QByteArray(63, '[') + QByteArray(63, ']') + "}";
        QTest::newRow("key inside an element") << QByteArray(R"({"exams":[{"exams":[1],"label":"x"}]})");
    }

    void sameAsDocument()
    {
        QFETCH(QByteArray, body);
        QList<PracticeExam> document, streamed;
        const QString documentError = viaDocument(body, &document);
        const QString streamError = viaStream(body, &streamed);
        QCOMPARE(streamError, documentError);
        QCOMPARE(streamed, document);
        // Matching errors alone would pass if both paths failed for some other reason, so the
        // too-deep rows must also mention nesting.
        if (QByteArray(QTest::currentDataTag()).startsWith("too deep"))
            QVERIFY(documentError.contains("nested"));
    }

    void historyRows()
    {
        const QByteArray body = R"({"history":[{"attempt_id":"h1","score_percentage":40,
            "concept_wise_performance":{"Optics":{"correct":2,"total":5}}},{"started_at":7}]})";
        const QString failure = decodeFailure([&] { decodeListBody<PracticeHistoryItem>(body.toStdString(), "history"); });
        // Items are counted from 1, so the second history entry is item 2.
        QCOMPARE(failure, "Unexpected reply from the server: \"started_at\" in item 2 of \"history\" should be text, "
                          "but it is a whole number.");
        const auto rows = decodeListBody<PracticeHistoryItem>(R"({"history":[{"attempt_id":"h1","score_percentage":40,
            "concept_wise_performance":{"Optics":{"correct":2,"total":5}}}]})", "history");
        QCOMPARE(rows.size(), 1);
        // A whole-number score is read back as a double.
        QCOMPARE(rows[0].scorePercentage(), std::optional<double>(40.0));
        QCOMPARE(rows[0].conceptWisePerformance().value("Optics")->dump(), std::string(R"({"correct":2,"total":5})"));
    }
};

QTEST_GUILESS_MAIN(StreamedListTest)
#include "StreamedListTest.moc"
