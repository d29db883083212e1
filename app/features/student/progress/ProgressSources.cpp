/*
 * Builds the progress screen's two sources in the current data scope, each under its own name and
 * with a fetch that asks a new StudentService for its reply.
 */
#include "features/student/progress/ProgressSources.h"

#include "core/data/DataScope.h"
#include "features/student/StudentService.h"

namespace ProgressSources {

ScoreHistorySource *studentProgressProvider()
{
    DataScope *scope = DataScope::current();
    // Without a scope there is nowhere to keep a source, so callers get nullptr.
    if (!scope)
        return nullptr;
    return scope->source<QList<AssignmentProgressEntry>>(
        scoreHistoryName, []() -> QCoro::Task<QList<AssignmentProgressEntry>> {
            StudentService service;
            co_return co_await service.getProgress();
        });
}

ConceptStrengthSource *studentConceptStrengthProvider()
{
    DataScope *scope = DataScope::current();
    if (!scope)
        return nullptr;
    return scope->source<QList<ConceptAnalytic>>(
        conceptStrengthName, []() -> QCoro::Task<QList<ConceptAnalytic>> {
            StudentService service;
            co_return co_await service.getConceptStrength();
        });
}

} // namespace ProgressSources
