/*
 * Turns the result passed in the screen arguments into what the result screen draws. Whenever the
 * arguments change, load copies the result and fromHistory, refills the question model and resets
 * one open flag per question. The score, verdict and concept getters read m_result on demand. The
 * per-row helpers look questions up by index and treat an out-of-range row as a default question.
 */
#include "features/student/practice/PracticeResultController.h"

#include "core/navigation/Navigator.h"
#include "core/theme/AppTheme.h"
#include "core/utils/NumberFormat.h"
#include "features/student/dashboard/StudentDashboardController.h"
#include "features/student/practice/ConceptTally.h"
#include "features/student/practice/PracticeBadges.h"
#include "shared/rules/ScoreBand.h"

#include <cmath>

PracticeResultController::PracticeResultController(QObject *parent) : ScreenController(parent)
{
    // Arguments can arrive after construction, so loading is tied to their change signal rather
    // than done here.
    connect(this, &ScreenController::argumentsChanged, this, &PracticeResultController::load);
}

void PracticeResultController::load()
{
    const QVariant result = argument(QStringLiteral("result"));
    const bool fromHistory = argument(QStringLiteral("fromHistory")).toBool();
    const PracticeResultDetail detail = result.value<PracticeResultDetail>();
    // A repeat of the same arguments is skipped so that the cards the user opened or closed are
    // not reset.
    if (detail == m_result && fromHistory == m_fromHistory && m_expanded.size() == detail.questions().size())
        return;
    m_result = detail;
    m_fromHistory = fromHistory;
    m_questions.setRecords(RecordListModel::toVariants(m_result.questions()));
    // There is one flag per question: all open after a submission, all closed when coming from the
    // history.
    m_expanded = QList<bool>(m_result.questions().size(), !m_fromHistory);
    Q_EMIT resultChanged();
    Q_EMIT expandedChanged();
}

QString PracticeResultController::title() const
{
    // Falls back to a generic title when the chapter name is empty.
    return m_result.chapterName().isEmpty() ? QStringLiteral("Practice Result") : m_result.chapterName();
}

QColor PracticeResultController::bandColor() const
{
    return ScoreBands::colorOf(m_result.scorePercentage());
}

QString PracticeResultController::correctLine() const
{
    return QStringLiteral("%1 / %2 correct").arg(m_result.score()).arg(m_result.total());
}

QString PracticeResultController::verdictOf(double p)
{
    // For example, 85 gives Excellent!, 60 gives Good work!, 45 gives Keep practising!, and 39.9
    // or not a number gives Needs improvement.
    if (std::isnan(p) || p < 40)
        return QStringLiteral("Needs improvement");
    if (p >= 80)
        return QStringLiteral("Excellent!");
    if (p >= 60)
        return QStringLiteral("Good work!");
    return QStringLiteral("Keep practising!");
}

QVariantList PracticeResultController::concepts() const
{
    QVariantList rows;
    for (const auto &[name, value] : m_result.conceptWisePerformance().entries()) {
        const ConceptTally tally = ConceptTally::of(value);
        // The bar ratio is capped at 1, so a tally above its total cannot overfill the bar.
        rows.append(QVariantMap{
            {QStringLiteral("name"), name},
            {QStringLiteral("countText"), QStringLiteral("%1/%2").arg(tally.correct).arg(tally.total)},
            {QStringLiteral("percentText"), NumberFormat::wholePercent(tally.percent())},
            {QStringLiteral("ratio"), std::min(1.0, tally.ratio())},
            {QStringLiteral("color"), ScoreBands::colorOf(tally.percent())},
        });
    }
    return rows;
}

PracticeQuestionResult PracticeResultController::questionAt(int row) const
{
    // Out-of-range rows yield a default question, so the row helpers below never index outside the
    // list.
    return row >= 0 && row < m_result.questions().size() ? m_result.questions().at(row) : PracticeQuestionResult();
}

void PracticeResultController::toggle(int row)
{
    // Out-of-range rows are ignored; each toggle emits expandedChanged for the whole list.
    if (row < 0 || row >= m_expanded.size())
        return;
    m_expanded[row] = !m_expanded[row];
    Q_EMIT expandedChanged();
}

QVariantMap PracticeResultController::statusOf(int row) const
{
    const std::optional<bool> isCorrect = questionAt(row).isCorrect();
    // An unmarked question gets the neutral colour, the help icon and the name not marked.
    const QColor color = !isCorrect ? AppTheme::neutral() : *isCorrect ? AppTheme::success() : AppTheme::error();
    const QString icon = !isCorrect ? QStringLiteral("help_outline") : *isCorrect ? QStringLiteral("check_circle")
                                                                                 : QStringLiteral("cancel");
    const QString name = !isCorrect ? QStringLiteral("not marked") : *isCorrect ? QStringLiteral("correct")
                                                                               : QStringLiteral("incorrect");
    return {{QStringLiteral("color"), color}, {QStringLiteral("icon"), icon}, {QStringLiteral("name"), name}};
}

int PracticeResultController::optionLook(int row, const QString &option) const
{
    const PracticeQuestionResult q = questionAt(row);
    // Checked first, so a correctly chosen option is drawn as correct rather than as a wrong
    // choice.
    if (option == q.correctAnswer())
        return CorrectOption;
    const QString chosen = q.selectedAnswer().value_or(QString());
    // An empty or missing choice never matches, so an unanswered question marks no option as
    // wrong.
    if (!chosen.isEmpty() && option == chosen)
        return WrongChoice;
    return PlainOption;
}

QVariantMap PracticeResultController::sourceBadgeOf(int row) const
{
    const PracticeQuestionResult q = questionAt(row);
    return PracticeBadges::sourceBadge(q.source(), q.year(), q.difficulty()).toVariant();
}

bool PracticeResultController::notAnswered(int row) const
{
    const PracticeQuestionResult q = questionAt(row);
    // Unmarked questions never count as not answered, whatever their choice.
    return q.isCorrect().has_value() && q.selectedAnswer().value_or(QString()).isEmpty();
}

void PracticeResultController::backToPractice()
{
    // Clears the stack back to the first route, then selects the practice tab.
    if (auto *navigator = Navigator::key())
        navigator->popUntilFirst();
    StudentDashboardController::showTab(StudentDashboardController::PracticeTab);
}

void PracticeResultController::back()
{
    // Pops only when this screen is the top route.
    if (auto *navigator = Navigator::key(); navigator && navigator->currentRouteId() == routeId())
        navigator->pop();
}
