/*
 * Turns each concept strength value into grouped subject, chapter and concept rows, keeps them for
 * groupedRows() and sets them on the tab's model.
 */
#include "features/student/progress/ConceptsState.h"

#include "features/student/progress/ProgressSources.h"

DataSourceBase *ConceptsState::findSource() { return ProgressSources::studentConceptStrengthProvider(); }

void ConceptsState::takeValue()
{
    auto *concepts = static_cast<ProgressSources::ConceptStrengthSource *>(source());
    // With no source or no value, the list becomes empty.
    m_rows = concepts && concepts->value() ? ConceptListRow::grouped(*concepts->value()) : QList<ConceptListRow>();
    rows()->setRecords(RecordListModel::toVariants(m_rows));
}
