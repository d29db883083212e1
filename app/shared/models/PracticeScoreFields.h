#pragma once
#include "core/json/JsonObjectReader.h"
#include "shared/models/ConceptMap.h"
#include "shared/models/PracticeQuestionResult.h"

// The marked part that a practice submission's reply and a stored practice result share:
// "score", "total", "score_percentage", "concept_wise_performance" and "questions".
namespace PracticeScoreFields {
template<class Fields>
void read(const JsonObjectReader &read, Fields &f)
{
    f.score = read.integer("score");
    f.total = read.integer("total");
    f.scorePercentage = read.number("score_percentage");
    f.conceptWisePerformance = ConceptMap(read.objectEntries("concept_wise_performance"));
    f.questions = read.records<PracticeQuestionResult>("questions");
}
} // namespace PracticeScoreFields
