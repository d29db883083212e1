/*
 * Checks the rows the student progress screens build from decoded service replies: the score
 * summary, each score card, the history list order with its entrance delays, spoken names, concept
 * grouping and concept colour bands. Each data-driven pair parses a JSON literal through the
 * helpers below, builds a row or summary, and compares its text, colour and fill with the expected
 * columns. Colours are compared with the theme's success, warning and error colours, so the
 * expectations move with the theme. The history case registers the score-history source on a
 * DataScope before ScoreHistoryState is built and shown.
 */
#include "core/data/DataScope.h"
#include "core/theme/AppTheme.h"
#include "core/utils/NumberFormat.h"
#include "features/student/progress/ConceptListRow.h"
#include "features/student/progress/ProgressSources.h"
#include "features/student/progress/ScoreCardRow.h"
#include "features/student/progress/ScoreHistoryState.h"
#include "shared/rules/ScoreBand.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {
// Parses a JSON array literal and decodes each element in reply order; invalid JSON makes the
// parse throw, which fails the running test.
QList<AssignmentProgressEntry> entries(const char *json)
{
    QList<AssignmentProgressEntry> out;
    for (const auto &item : nlohmann::ordered_json::parse(json))
        out.append(AssignmentProgressEntry::fromJson(item));
    return out;
}

// Same as entries, for the concept analytics reply; order is kept because grouping depends on the
// order of first appearance.
QList<ConceptAnalytic> concepts(const char *json)
{
    QList<ConceptAnalytic> out;
    for (const auto &item : nlohmann::ordered_json::parse(json))
        out.append(ConceptAnalytic::fromJson(item));
    return out;
}

// "subject:Maths", "chapter:Algebra", "concept:Fractions", one per row.
QStringList outline(const QList<ConceptListRow> &rows)
{
    QStringList out;
    for (const ConceptListRow &row : rows)
        out << row.kind + QLatin1Char(':') + row.text;
    return out;
}

// Read from the theme once at start-up and used as the expected colours in every data table below.
const QColor green = AppTheme::success();
const QColor amber = AppTheme::warning();
const QColor red = AppTheme::error();
} // namespace

// What the score history and the concept list show, worked out from decoded replies.
class ProgressRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bands seen across these cases: below 50 red, 50 up to under 80 amber, 80 and above green.
    void summary_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("completed");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QColor>("averageColor");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QColor>("latestColor");

        // Rounded for the text, banded on the unrounded value.
        QTest::newRow("one of 79.5") << QByteArray(R"([{"score_percentage":79.5}])") << 1 << "80%" << amber << "80%" << amber;
        // A missing percentage counts as 0 in the average and as the latest.
        QTest::newRow("latest without percentage")
            << QByteArray(R"([{"score_percentage":100},{"score_percentage":null}])") << 2 << "50%" << amber << "0%" << red;
        // 72.5 rounds away from zero.
        QTest::newRow("half goes up") << QByteArray(R"([{"score_percentage":70},{"score_percentage":75}])") << 2 << "73%" << amber << "75%" << amber;
        // The latest is the last entry of the reply, not the best or the first.
        QTest::newRow("A B C") << QByteArray(R"([{"score_percentage":10},{"score_percentage":95},{"score_percentage":85}])")
                               << 3 << "63%" << amber << "85%" << green;
        // 79.99 is shown as 80% yet stays amber, because the band is taken before rounding.
        QTest::newRow("just under 80") << QByteArray(R"([{"score_percentage":79.99}])") << 1 << "80%" << amber << "80%" << amber;
    }
    // The average is the mean over all entries, so for A B C (10 + 95 + 85) / 3 = 63.33 is shown
    // as 63%; completed is the number of entries.
    void summary()
    {
        QFETCH(QByteArray, reply);
        const ScoreSummary summary = ScoreSummary::of(entries(reply.constData()));
        QTEST(summary.completed, "completed");
        QTEST(NumberFormat::wholePercent(summary.average), "average");
        QTEST(ScoreBands::colorOf(summary.average), "averageColor");
        QTEST(NumberFormat::wholePercent(summary.latest), "latest");
        QTEST(ScoreBands::colorOf(summary.latest), "latestColor");
    }

    // Cards show one decimal, take the title from the chapter with Assignment when it is missing,
    // and have a subtitle only when a subject is present.
    void card_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasSubtitle");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("scoreLine");

        // Fill is the percentage over 100, so 79.5 fills 0.795 of the bar; the verdict follows the
        // colour band: under 50 Needs Work, 50 to under 80 Good, 80 and above Excellent.
        QTest::newRow("79.5 good") << QByteArray(R"({"chapter":"Algebra","subject":"Maths","score":8,"total_questions":10,"score_percentage":79.5})")
                                   << "Algebra" << true << "79.5%" << amber << "Good" << 0.795 << "8 out of 10 correct";
        QTest::newRow("no percentage") << QByteArray(R"({"chapter":"Cells","score":3,"total_questions":10})")
                                       << "Cells" << false << "0.0%" << red << "Needs Work" << 0.0 << "3 out of 10 correct";
        // A null percentage and a missing score both count as 0, while the total still comes from
        // total_questions.
        QTest::newRow("no score, no chapter") << QByteArray(R"({"subject":"Maths","total_questions":5,"score_percentage":null})")
                                              << "Assignment" << true << "0.0%" << red << "Needs Work" << 0.0 << "0 out of 5 correct";
        QTest::newRow("exactly 80") << QByteArray(R"({"score_percentage":80})")
                                    << "Assignment" << false << "80.0%" << green << "Excellent" << 0.8 << "0 out of 0 correct";
        QTest::newRow("exactly 50") << QByteArray(R"({"score_percentage":50})")
                                    << "Assignment" << false << "50.0%" << amber << "Good" << 0.5 << "0 out of 0 correct";
        // The fill stops at 1.0 while the text keeps 120.0%.
        QTest::newRow("above 100 fills the bar") << QByteArray(R"({"score_percentage":120})")
                                                 << "Assignment" << false << "120.0%" << green << "Excellent" << 1.0 << "0 out of 0 correct";
    }
    void card()
    {
        QFETCH(QByteArray, entry);
        const ScoreCardRow row = ScoreCardRow::of(AssignmentProgressEntry::fromJson(nlohmann::ordered_json::parse(entry.constData())), 0);
        QTEST(row.title, "title");
        QTEST(row.hasSubtitle, "hasSubtitle");
        QTEST(row.percentText, "percent");
        QTEST(row.color, "color");
        QTEST(row.verdict, "verdict");
        QTEST(row.fill, "fill");
        QTEST(row.scoreLine, "scoreLine");
    }

    // The history tab lists the last entry of the reply first, each card waiting 50 ms per
    // place; "Latest" is the last entry.
    void historyComesLastFirst()
    {
        // The source is registered on this scope under the name the history state reads, and
        // returns the fixed reply without any network call.
        DataScope scope;
        const QList<AssignmentProgressEntry> reply = entries(
            R"([{"chapter":"A","score_percentage":10},{"chapter":"B","score_percentage":20},{"chapter":"C","score_percentage":95}])");
        scope.source<QList<AssignmentProgressEntry>>(ProgressSources::scoreHistoryName,
                                                     [reply]() -> QCoro::Task<QList<AssignmentProgressEntry>> { co_return reply; });
        ScoreHistoryState history;
        // The tester checks the row model against the item model rules through every change the
        // load makes.
        QAbstractItemModelTester tester(history.rows());
        // show() starts the load and rows arrive through the event loop, so the check below polls
        // until they appear.
        history.show();
        QTRY_VERIFY(history.hasRows());
        QStringList shown;
        for (int row = 0; row < history.rows()->count(); ++row) {
            // The delay is 50 ms times the place in the list: C at 0, B at 50, A at 100.
            const ScoreCardRow card = history.card(history.rows()->at(row), row);
            shown << card.title + QLatin1Char('@') + QString::number(card.entranceDelayMs);
        }
        QCOMPARE(shown, QStringList({"C@0", "B@50", "A@100"}));
        // Latest is C's 95, green because it is at least 80; completedText is the count of all
        // three entries.
        QCOMPARE(history.latestText(), QStringLiteral("95%"));
        QCOMPARE(history.latestColor(), green);
        QCOMPARE(history.completedText(), QStringLiteral("3"));
    }

    void spokenNames()
    {
        // The spoken name joins chapter, subject, the one-decimal percent read as percent, the
        // verdict and the score line with commas.
        const ScoreCardRow row = ScoreCardRow::of(AssignmentProgressEntry::fromJson(nlohmann::ordered_json::parse(
            R"({"chapter":"Algebra","subject":"Maths","score":8,"total_questions":10,"score_percentage":79.5})")), 0);
        QCOMPARE(row.accessibleName, QStringLiteral("Algebra, Maths, 79.5 percent, Good, 8 out of 10 correct"));
        // A concept speaks its whole percent, its score line and a word taken from its strength.
        const ConceptListRow conceptRow = ConceptListRow::forConcept(ConceptAnalytic::fromJson(nlohmann::ordered_json::parse(
            R"({"concept":"Fractions","accuracy_percentage":90,"correct":9,"total":10,"strength":"weak"})")));
        // The word follows the service's band, not the figure.
        QCOMPARE(conceptRow.accessibleName, QStringLiteral("Fractions, 90 percent, 9 out of 10 correct, Needs Practice"));
    }

    // Rows come grouped by subject, then by chapter, each in order of first appearance; a missing
    // subject becomes General and a missing chapter Unknown Chapter.
    void grouping_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("no subject, no chapter")
            << QByteArray(R"([{"concept":"X"}])") << QStringList({"subject:General", "chapter:Unknown Chapter", "concept:X"});
        // Z's explicit General merges with the General that X gets by default, so both sit under
        // one heading.
        QTest::newRow("a subject named General joins those without")
            << QByteArray(R"([{"concept":"X"},{"concept":"Y","subject":"Physics","chapter":"Motion"},{"concept":"Z","subject":"General","chapter":"Unknown Chapter"}])")
            << QStringList({"subject:General", "chapter:Unknown Chapter", "concept:X", "concept:Z",
                            "subject:Physics", "chapter:Motion", "concept:Y"});
        // Only a missing subject takes the default; an empty string keeps its own heading, so
        // chapter C appears under two subjects.
        QTest::newRow("an empty subject is its own group")
            << QByteArray(R"([{"concept":"X","subject":"","chapter":"C"},{"concept":"Y","chapter":"C"}])")
            << QStringList({"subject:", "chapter:C", "concept:X", "subject:General", "chapter:C", "concept:Y"});
        // d joins a under Algebra although c comes between them in the reply.
        QTest::newRow("Maths, Science, Maths")
            << QByteArray(R"([{"concept":"a","subject":"Maths","chapter":"Algebra"},{"concept":"b","subject":"Science","chapter":"Cells"},{"concept":"c","subject":"Maths","chapter":"Geometry"},{"concept":"d","subject":"Maths","chapter":"Algebra"}])")
            << QStringList({"subject:Maths", "chapter:Algebra", "concept:a", "concept:d", "chapter:Geometry", "concept:c",
                            "subject:Science", "chapter:Cells", "concept:b"});
        QTest::newRow("nothing is sorted")
            << QByteArray(R"([{"concept":"z","subject":"Zoology","chapter":"Z"},{"concept":"a","subject":"Art","chapter":"A"}])")
            << QStringList({"subject:Zoology", "chapter:Z", "concept:z", "subject:Art", "chapter:A", "concept:a"});
    }
    void grouping()
    {
        QFETCH(QByteArray, reply);
        QTEST(outline(ConceptListRow::grouped(concepts(reply.constData()))), "rows");
    }

    // Colour follows the strength string alone, matched exactly: strong is green at 20%, average
    // or missing is amber, and weak and the capitalised Strong are red.
    void conceptBand_data()
    {
        QTest::addColumn<QByteArray>("analytic");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("fill");

        QTest::newRow("strong") << QByteArray(R"({"strength":"strong","accuracy_percentage":20})") << green << "20%" << 0.2;
        QTest::newRow("Strong is not strong") << QByteArray(R"({"strength":"Strong","accuracy_percentage":95})") << red << "95%" << 0.95;
        QTest::newRow("average at 80") << QByteArray(R"({"strength":"average","accuracy_percentage":80})") << amber << "80%" << 0.8;
        QTest::newRow("no strength") << QByteArray(R"({"accuracy_percentage":40})") << amber << "40%" << 0.4;
        // The text is the whole rounded percent, 66.5 shown as 67%, while the fill keeps the
        // unrounded 0.665.
        QTest::newRow("weak") << QByteArray(R"({"strength":"weak","accuracy_percentage":66.5})") << red << "67%" << 0.665;
        // The fill stops at 1.0 here as well.
        QTest::newRow("above 100") << QByteArray(R"({"strength":"strong","accuracy_percentage":150})") << green << "150%" << 1.0;
    }
    void conceptBand()
    {
        QFETCH(QByteArray, analytic);
        const ConceptListRow row = ConceptListRow::forConcept(ConceptAnalytic::fromJson(nlohmann::ordered_json::parse(analytic.constData())));
        QTEST(row.color, "color");
        QTEST(row.percentText, "percent");
        QTEST(row.fill, "fill");
    }
};

// No widgets are needed, only an event loop for the asynchronous history load.
QTEST_GUILESS_MAIN(ProgressRowsTest)
#include "ProgressRowsTest.moc"
