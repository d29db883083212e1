#pragma once
#include "features/student/progress/ConceptListRow.h"
#include "features/student/progress/ProgressTabState.h"

#include <QtQml/qqmlregistration.h>

// The concepts tab: subject headers, chapter headers and concept rows in one flat list.
class ConceptsState : public ProgressTabState
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the progress screen's controller")

public:
    using ProgressTabState::ProgressTabState;

    const QList<ConceptListRow> &groupedRows() const { return m_rows; }

protected:
    DataSourceBase *findSource() override;
    void takeValue() override;

private:
    QList<ConceptListRow> m_rows;
};
