#pragma once
#include "core/data/DataSource.h"
#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/ConceptAnalytic.h"

#include <QList>

// The two cached sources of the progress screen, held in the session's data scope. Both are
// nullptr while there is no scope.
namespace ProgressSources {
using ScoreHistorySource = DataSource<QList<AssignmentProgressEntry>>;
using ConceptStrengthSource = DataSource<QList<ConceptAnalytic>>;

// Their names in the data scope.
inline const QString scoreHistoryName = QStringLiteral("studentProgress");
inline const QString conceptStrengthName = QStringLiteral("studentConceptStrength");

// The score history, in the order of the reply.
ScoreHistorySource *studentProgressProvider();
// The concept strengths, in the order of the reply.
ConceptStrengthSource *studentConceptStrengthProvider();
} // namespace ProgressSources
