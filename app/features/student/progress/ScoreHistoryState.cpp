/*
 * Feeds the score history tab. Each new value refreshes the summary figures and replaces the entry
 * list, and card() builds each card's texts from its entry only when QML asks for that card.
 */
#include "features/student/progress/ScoreHistoryState.h"

#include "core/utils/NumberFormat.h"
#include "features/student/progress/ProgressSources.h"
#include "shared/rules/ScoreBand.h"

DataSourceBase *ScoreHistoryState::findSource() { return ProgressSources::studentProgressProvider(); }

void ScoreHistoryState::takeValue()
{
    auto *history = static_cast<ProgressSources::ScoreHistorySource *>(source());
    // With no source or value the entries are empty, so the summary falls back to zeros and the
    // model gets an empty list.
    const QList<AssignmentProgressEntry> entries = history && history->value() ? *history->value() : QList<AssignmentProgressEntry>();
    m_summary = ScoreSummary::of(entries);
    // The rows are the entries, the last of the reply first.
    rows()->setList(entries, RecordListModel::Order::Reversed);
    // The figure properties notify on figuresChanged rather than stateChanged, so they need this
    // signal once m_summary changes.
    Q_EMIT figuresChanged();
}

ScoreCardRow ScoreHistoryState::card(const QVariant &entry, int position) const
{
    return ScoreCardRow::of(entry.value<AssignmentProgressEntry>(), position);
}

QString ScoreHistoryState::completedText() const { return QString::number(m_summary.completed); }
// The text goes through wholePercent, while averageColor() bands the unformatted average, so text
// and colour come from slightly different values.
QString ScoreHistoryState::averageText() const { return NumberFormat::wholePercent(m_summary.average); }
QColor ScoreHistoryState::averageColor() const { return ScoreBands::colorOf(m_summary.average); }
QString ScoreHistoryState::latestText() const { return NumberFormat::wholePercent(m_summary.latest); }
QColor ScoreHistoryState::latestColor() const { return ScoreBands::colorOf(m_summary.latest); }

QString ScoreHistoryState::completedSpoken() const { return QStringLiteral("Completed ") + completedText(); }
QString ScoreHistoryState::averageSpoken() const { return QStringLiteral("Average ") + ScoreTexts::spoken(averageText()); }
QString ScoreHistoryState::latestSpoken() const { return QStringLiteral("Latest ") + ScoreTexts::spoken(latestText()); }
