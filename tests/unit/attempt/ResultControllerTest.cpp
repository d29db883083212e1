/*
 * Checks the result screen's controller. A parsed AssignmentResult is passed through setArguments
 * under the "result" key. The test then reads back the verdict, band colour, correct-count text,
 * title and per-concept rows. The data-driven case pins the band edges at 80 and 50 percent. The
 * other cases feed empty and malformed JSON to fix the defaults the controller must fall back to.
 */
#include "features/student/attempt/ResultController.h"
#include "shared/rules/ScoreBand.h"

#include <QTest>

namespace {
// Parses the JSON text and builds an AssignmentResult from it. The parse throws on malformed text,
// so every literal handed in here must be valid JSON.
AssignmentResult resultOf(const char *json)
{
    return AssignmentResult::fromJson(nlohmann::ordered_json::parse(json));
}
} // namespace

// What the result screen reads from the submitted result: verdicts, bands, concept rows.
class ResultControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows sit on both sides of each edge: 80.0 is Good, 79.9 drops to Middling, 50.0 stays
    // Middling and 49.9 drops to Poor. So each band's lower bound counts as inside the band.
    void verdictAndBand_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<QString>("verdict");
        // The band travels through the QTest column as an int and is cast back with
        // ScoreBand(band) when compared.
        QTest::addColumn<int>("band");
        QTest::newRow("80.0") << 80.0 << "Excellent!" << int(ScoreBand::Good);
        QTest::newRow("79.9") << 79.9 << "Good Effort" << int(ScoreBand::Middling);
        QTest::newRow("50.0") << 50.0 << "Good Effort" << int(ScoreBand::Middling);
        QTest::newRow("49.9") << 49.9 << "Keep Practising" << int(ScoreBand::Poor);
        QTest::newRow("0.0") << 0.0 << "Keep Practising" << int(ScoreBand::Poor);
    }
    void verdictAndBand()
    {
        QFETCH(double, percentage);
        QFETCH(QString, verdict);
        QFETCH(int, band);
        ResultController controller;
        // The percentage is written with one decimal, so 79.9 reaches the JSON as 79.9. The
        // correct/total pair stays 8 of 10 in every row, which is 80 %, yet the 79.9 row expects
        // Middling. So the verdict must follow score_percentage, not the ratio.
        const auto json = QStringLiteral(R"({"total_questions":10,"correct":8,"score_percentage":%1})")
                              .arg(percentage, 0, 'f', 1)
                              .toStdString();
        controller.setArguments({{QStringLiteral("result"), QVariant::fromValue(resultOf(json.c_str()))}});
        QCOMPARE(controller.verdict(), verdict);
        QCOMPARE(controller.bandColor(), ScoreBands::color(ScoreBand(band)));
        QCOMPARE(controller.correctText(), QStringLiteral("8 / 10 correct"));
    }

    // Title given or not; 0 of 0 at 0 %; no concepts.
    void emptyResult()
    {
        ResultController controller;
        // "{}" sets no fields. The expected defaults are the title "Assignment Result", "0 / 0
        // correct", a 0 % verdict of Keep Practising and no concept rows.
        controller.setArguments({{QStringLiteral("result"), QVariant::fromValue(resultOf("{}"))}});
        QCOMPARE(controller.title(), QStringLiteral("Assignment Result"));
        QCOMPARE(controller.correctText(), QStringLiteral("0 / 0 correct"));
        QCOMPARE(controller.verdict(), QStringLiteral("Keep Practising"));
        QVERIFY(controller.concepts().isEmpty());
        // Setting the arguments again replaces them, and a "title" entry overrides the default
        // title.
        controller.setArguments({{QStringLiteral("result"), QVariant::fromValue(resultOf("{}"))},
                                 {QStringLiteral("title"), QStringLiteral("Mock Paper 2")}});
        QCOMPARE(controller.title(), QStringLiteral("Mock Paper 2"));
    }

    // In the server's order; missing/null/non-integer numbers count as 0; total 0 is an empty
    // red bar; a bar never overflows.
    void conceptRows()
    {
        ResultController controller;
        // ordered_json keeps the keys in insertion order, so rows must come out as Zeta before
        // Alpha, not sorted. Each odd entry checks one fallback: a null count, a fractional or
        // string number, a non-object value and a count above its total.
        controller.setArguments({{QStringLiteral("result"), QVariant::fromValue(resultOf(R"({"concept_wise_performance":{
            "Zeta": {"correct": 3, "total": 4},
            "Alpha": {"correct": 2, "total": 0},
            "Mid": {"correct": null},
            "Odd": {"correct": 1.5, "total": "4"},
            "Text": "not an object",
            "Over": {"correct": 5, "total": 4}}})"))}});
        const QVariantList rows = controller.concepts();
        QCOMPARE(rows.size(), 6);
        QStringList names, texts;
        for (const QVariant &row : rows) {
            names << row.toMap().value("name").toString();
            texts << row.toMap().value("text").toString();
        }
        QCOMPARE(names, (QStringList{"Zeta", "Alpha", "Mid", "Odd", "Text", "Over"}));
        // Mid (null, no total), Odd (1.5 and "4") and Text (not an object) all read as 0 / 0. Over
        // shows its raw 5 / 4 even though the bar is capped.
        QCOMPARE(texts, (QStringList{"3 / 4", "2 / 0", "0 / 0", "0 / 0", "0 / 0", "5 / 4"}));
        const QVariantMap threeQuarters = rows.at(0).toMap();
        // 3 / 4 gives a fraction of 0.75, and the test expects that to take the Middling colour.
        QCOMPARE(threeQuarters.value("fraction").toDouble(), 0.75);
        QCOMPARE(threeQuarters.value("color").value<QColor>(), ScoreBands::color(ScoreBand::Middling));
        const QVariantMap noTotal = rows.at(1).toMap();
        // A total of 0 gives a fraction of 0.0 rather than a division, and the Poor colour.
        QCOMPARE(noTotal.value("fraction").toDouble(), 0.0);
        QCOMPARE(noTotal.value("color").value<QColor>(), ScoreBands::color(ScoreBand::Poor));
        // 5 / 4 would be 1.25, but the bar fraction is expected to be capped at 1.0 and coloured
        // Good.
        QCOMPARE(rows.at(5).toMap().value("fraction").toDouble(), 1.0);
        QCOMPARE(rows.at(5).toMap().value("color").value<QColor>(), ScoreBands::color(ScoreBand::Good));
    }
};

QTEST_GUILESS_MAIN(ResultControllerTest)
#include "ResultControllerTest.moc"
