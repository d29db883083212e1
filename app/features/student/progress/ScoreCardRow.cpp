/*
 * Works out a score card's texts from one progress entry and the summary figures from the whole
 * list. A missing percentage counts as 0, and verdicts come from the shared score bands.
 */
#include "features/student/progress/ScoreCardRow.h"

#include "core/utils/NumberFormat.h"
#include "shared/rules/ScoreBand.h"

#include <algorithm>

namespace ScoreTexts {

double percentOf(const AssignmentProgressEntry &entry)
{
    return entry.scorePercentage().value_or(0.0);
}

QString verdictOf(double percentage)
{
    // Middling reads "Good", not "Excellent"; Poor falls through to "Needs Work".
    switch (ScoreBands::of(percentage)) {
    case ScoreBand::Good:
        return QStringLiteral("Excellent");
    case ScoreBand::Middling:
        return QStringLiteral("Good");
    case ScoreBand::Poor:
        break;
    }
    return QStringLiteral("Needs Work");
}

QString spoken(const QString &percentText)
{
    QString text = percentText;
    return text.replace(QLatin1Char('%'), QStringLiteral(" percent"));
}

} // namespace ScoreTexts

ScoreCardRow ScoreCardRow::of(const AssignmentProgressEntry &entry, int position)
{
    const double p = ScoreTexts::percentOf(entry);
    ScoreCardRow row;
    // A card without a chapter is titled "Assignment". hasSubtitle follows whether the subject is
    // present, even when it is empty.
    row.title = entry.chapter().value_or(QStringLiteral("Assignment"));
    row.hasSubtitle = entry.subject().has_value();
    row.subtitle = entry.subject().value_or(QString());
    row.percentText = NumberFormat::oneDecimalPercent(p);
    row.color = ScoreBands::colorOf(p);
    row.verdict = ScoreTexts::verdictOf(p);
    // NaN cannot come from JSON; a value above 100 shows a full bar, below 0 an empty one.
    row.fill = std::clamp(p / 100.0, 0.0, 1.0);
    row.scoreLine = QStringLiteral("%1 out of %2 correct").arg(entry.score().value_or(0)).arg(entry.totalQuestions());
    row.position = position;
    // Each card enters 50 ms after the one above, so position 3 waits 150 ms.
    row.entranceDelayMs = 50 * position;

    // The spoken name joins title, subject (only when present and non-empty), percentage with "%"
    // read as " percent", verdict and score line, separated by commas.
    QStringList spokenParts{row.title};
    if (row.hasSubtitle && !row.subtitle.isEmpty())
        spokenParts << row.subtitle;
    spokenParts << ScoreTexts::spoken(row.percentText) << row.verdict << row.scoreLine;
    row.accessibleName = spokenParts.join(QStringLiteral(", "));
    return row;
}

ScoreSummary ScoreSummary::of(const QList<AssignmentProgressEntry> &entries)
{
    ScoreSummary summary;
    summary.completed = int(entries.size());
    if (entries.isEmpty())
        return summary;
    double sum = 0;
    for (const AssignmentProgressEntry &entry : entries)
        sum += ScoreTexts::percentOf(entry);
    summary.average = sum / double(entries.size());
    // Latest is the last entry in the reply's order, not the highest score.
    summary.latest = ScoreTexts::percentOf(entries.constLast());
    return summary;
}
