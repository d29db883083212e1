/*
 * On start() it opens one keyed source for the route's assignment id, watches it and rebuilds the
 * question cards on each change. The other figures are read from the source's current value
 * whenever they are asked for.
 */
#include "features/student/resultdetail/StudentResultDetailController.h"

#include "core/data/DataScope.h"
#include "features/student/StudentService.h"
#include "features/student/resultdetail/OwnResultView.h"

StudentResultDetailController::StudentResultDetailController(QObject *parent) : ScreenController(parent) {}

void StudentResultDetailController::start()
{
    // Once a source exists, start() does nothing. Without a scope nothing starts, and a later call
    // can try again.
    if (m_source)
        return;
    DataScope *scope = DataScope::current();
    if (!scope)
        return;
    const QString id = argument(QStringLiteral("assignmentId")).toString();
    m_source = scope->keyed<StudentOwnResult>(QString::fromLatin1(sourceName), id, [id]() -> QCoro::Task<StudentOwnResult> {
        co_return co_await StudentService().getOwnResult(id);
    });
    // The question cards live in a model and must be rebuilt here; the other properties are
    // recomputed when read after changed.
    auto update = [this] {
        m_questions.setRecords(hasResult() ? OwnResultView::questionCards(m_source->value()->questionResults())
                                           : QVariantList());
        Q_EMIT changed();
    };
    connect(m_source, &DataSourceBase::changed, this, update);
    m_source->watch(this);
    // Runs once at once so that a value the source already holds for this id shows without waiting
    // for a change.
    update();
}

void StudentResultDetailController::refresh()
{
    if (m_source)
        m_source->reload();
}

double StudentResultDetailController::percentage() const
{
    // With no result, including while the source holds an error, the percentage reads as 0.
    return hasResult() ? OwnResultView::percentageOf(*m_source->value()) : 0.0;
}

QString StudentResultDetailController::verdict() const
{
    return OwnResultView::verdictOf(percentage());
}

QString StudentResultDetailController::chapter() const
{
    return hasResult() ? m_source->value()->chapter().value_or(QString()) : QString();
}

QString StudentResultDetailController::subject() const
{
    return hasResult() ? m_source->value()->subject().value_or(QString()) : QString();
}

QString StudentResultDetailController::scoreLine() const
{
    if (!hasResult())
        return {};
    const auto &result = *m_source->value();
    return QStringLiteral("%1 / %2 correct").arg(result.score().value_or(0)).arg(result.totalQuestions());
}

QVariantList StudentResultDetailController::concepts() const
{
    return hasResult() ? OwnResultView::conceptRows(m_source->value()->conceptWisePerformance()) : QVariantList();
}
