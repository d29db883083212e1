/*
 * Derives the result screen's texts, colours and concept rows from the route's "result" and
 * "title" arguments on every read, with nothing cached. The score band chooses both the verdict
 * and the colours. `conceptRows` turns the server's per-concept JSON into plain counts, which
 * `concepts` then shapes for QML. Both navigation methods go through the global navigator and do
 * nothing when there is none.
 */
#include "features/student/attempt/ResultController.h"

#include "core/navigation/Navigator.h"
#include "shared/rules/ScoreBand.h"

#include <algorithm>
#include <climits>

ResultController::ResultController(QObject *parent) : ScreenController(parent) {}

AssignmentResult ResultController::result() const
{
    return argument(QStringLiteral("result")).value<AssignmentResult>();
}

QString ResultController::title() const
{
    const QString given = argument(QStringLiteral("title")).toString();
    // An absent or empty title falls back to the generic heading.
    return given.isEmpty() ? QStringLiteral("Assignment Result") : given;
}

QColor ResultController::bandColor() const
{
    return ScoreBands::colorOf(scorePercentage());
}

QString ResultController::correctText() const
{
    const AssignmentResult r = result();
    return QStringLiteral("%1 / %2 correct").arg(r.correct()).arg(r.totalQuestions());
}

QString ResultController::verdictOf(double percentage)
{
    switch (ScoreBands::of(percentage)) {
    case ScoreBand::Good:
        return QStringLiteral("Excellent!");
    case ScoreBand::Middling:
        return QStringLiteral("Good Effort");
    case ScoreBand::Poor:
        break;
    }
    // Poor breaks out to here, and so does any value outside the three cases.
    return QStringLiteral("Keep Practising");
}

QList<ResultController::ConceptRow> ResultController::conceptRows(const ConceptMap &map)
{
    auto number = [](const nlohmann::ordered_json &value, const char *key) {
        if (!value.is_object())
            return 0;
        const auto found = value.find(key);
        if (found == value.end() || !found->is_number_integer())
            return 0;
        const auto n = found->get<qint64>();
        // A count outside int range becomes 0 rather than being clipped: 5000000000 reads as 0.
        return n < INT_MIN || n > INT_MAX ? 0 : int(n);
    };
    QList<ConceptRow> rows;
    for (const auto &[name, value] : map.entries()) {
        ConceptRow row;
        row.name = name;
        row.correct = number(value, "correct");
        row.total = number(value, "total");
        // A total of 0 gives 0 instead of dividing by zero, and 3 of 4 gives 0.75. Nothing is
        // clamped here, so 5 of 4 gives 1.25.
        row.fraction = row.total >= 1 ? double(row.correct) / row.total : 0.0;
        rows.append(row);
    }
    return rows;
}

QVariantList ResultController::concepts() const
{
    QVariantList list;
    for (const ConceptRow &row : conceptRows(result().conceptWisePerformance())) {
        // The colour uses the unclamped fraction, so 5 of 4 asks for the band of 125 percent.
        list.append(QVariantMap{
            {QStringLiteral("name"), row.name},
            {QStringLiteral("correct"), row.correct},
            {QStringLiteral("total"), row.total},
            // The bar never overflows its track, whatever the server counted.
            {QStringLiteral("fraction"), std::clamp(row.fraction, 0.0, 1.0)},
            {QStringLiteral("color"), ScoreBands::colorOf(row.fraction * 100)},
            {QStringLiteral("text"), QStringLiteral("%1 / %2").arg(row.correct).arg(row.total)},
        });
    }
    return list;
}

void ResultController::backToDashboard()
{
    if (Navigator *navigator = Navigator::key())
        navigator->popUntilFirst();
}

void ResultController::back()
{
    if (Navigator *navigator = Navigator::key())
        navigator->back();
}
