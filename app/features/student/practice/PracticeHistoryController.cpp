/*
 * Lists past practice attempts from a cached source, turns each one into card data and opens a
 * tapped attempt's full result. The constructor registers the source with the current data scope,
 * and cardOf is a pure formatter for one row. openDetail reads the row's attempt id and starts
 * openDetailFlow. That flow fetches the result, blocks further taps through m_opening and
 * navigates to the result screen with fromHistory set.
 */
#include "features/student/practice/PracticeHistoryController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ErrorText.h"
#include "core/utils/DateFormat.h"
#include "core/utils/NumberFormat.h"
#include "features/Screens.h"
#include "features/student/PracticeService.h"
#include "features/student/practice/ConceptTally.h"
#include "features/student/practice/PracticeExamStyles.h"
#include "shared/rules/ScoreBand.h"

namespace {
constexpr int shownConcepts = 4;
}

PracticeHistoryController::PracticeHistoryController(QObject *parent) : PracticeListController(parent)
{
    // Without a current data scope no source is followed, so the base reports neither loading nor
    // failure.
    if (DataScope *scope = DataScope::current()) {
        follow(scope->source<QList<PracticeHistoryItem>>(sourceName, []() -> QCoro::Task<QList<PracticeHistoryItem>> {
            co_return co_await PracticeService().getHistory();
        }));
    }
}

QVariantMap PracticeHistoryController::cardOf(const PracticeHistoryItem &item)
{
    // A missing percentage is shown and banded as 0.
    const double percentage = item.scorePercentage().value_or(0.0);
    QVariantList concepts;
    for (const auto &[name, value] : item.conceptWisePerformance().entries()) {
        // Only the first four concepts in the entries' order become chips; the rest are dropped.
        if (concepts.size() == shownConcepts)
            break;
        const ConceptTally tally = ConceptTally::of(value);
        concepts.append(QVariantMap{
            {QStringLiteral("text"), QStringLiteral("%1: %2/%3").arg(name).arg(tally.correct).arg(tally.total)},
            {QStringLiteral("color"), ScoreBands::colorOf(tally.percent())},
        });
    }
    // The date is empty when there is no submission time or it cannot be formatted, and the spoken
    // name then leaves it out instead of ending in a dangling comma.
    const QString date = item.submittedAt() ? DateFormat::dayMonthYearTime(*item.submittedAt()).value_or(QString()) : QString();
    const QString percentText = NumberFormat::oneDecimalPercent(percentage);
    const QString correctLine = QStringLiteral("%1/%2 correct").arg(item.score()).arg(item.total());
    QString spoken = item.examType() + QStringLiteral(", ") + item.chapterName() + QStringLiteral(", ") + percentText
                     + QStringLiteral(", ") + correctLine;
    if (!date.isEmpty())
        spoken += QStringLiteral(", ") + date;
    return {
        {QStringLiteral("percentText"), percentText},
        {QStringLiteral("bandColor"), ScoreBands::colorOf(percentage)},
        {QStringLiteral("accent"), PracticeExamStyles::accentOf(item.examType())},
        {QStringLiteral("correctLine"), correctLine},
        {QStringLiteral("dateText"), date},
        {QStringLiteral("concepts"), concepts},
        {QStringLiteral("spoken"), spoken},
    };
}

void PracticeHistoryController::setOpening(bool opening)
{
    if (opening == m_opening)
        return;
    m_opening = opening;
    // Mirrors the flag into the base controller's busy state.
    setBusy(opening);
    Q_EMIT openingResultChanged();
}

void PracticeHistoryController::openDetail(int row)
{
    // Taps are ignored while a result is being fetched, so a double tap starts only one fetch.
    if (m_opening)
        return;
    const QVariant record = recordAt(row);
    // An out-of-range row yields an invalid variant and is ignored.
    if (!record.isValid())
        return;
    fireAndForget(openDetailFlow(record.value<PracticeHistoryItem>().attemptId()), "practice result fetch");
}

QCoro::Task<> PracticeHistoryController::openDetailFlow(QString attemptId)
{
    const auto shown = shownGuard();
    setOpening(true);
    std::optional<PracticeResultDetail> result;
    std::exception_ptr failure;
    // The failure is caught and kept rather than allowed to propagate, so the busy flag can be
    // cleared before the error is posted.
    try {
        result = co_await PracticeService().getResult(attemptId);
    } catch (...) {
        failure = std::current_exception();
    }
    // If the screen is no longer shown after the await, nothing is touched or posted.
    if (!shown())
        co_return;
    setOpening(false);
    if (failure) {
        MessageBars::post(ErrorText::forScreen(failure), MessageBars::Error);
        co_return;
    }
    // fromHistory is true here, so the result screen starts with all its question cards closed.
    if (auto *navigator = Navigator::key()) {
        navigator->open(Screens::practiceResult,
                        {{QStringLiteral("result"), QVariant::fromValue(*result)}, {QStringLiteral("fromHistory"), true}},
                        RouteKind::App);
    }
}

void PracticeHistoryController::back()
{
    // Pops only when this screen is the top route, so a late back press does not close another
    // screen.
    if (auto *navigator = Navigator::key(); navigator && navigator->currentRouteId() == routeId())
        navigator->pop();
}
