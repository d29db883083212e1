/*
 * Decodes a submitted attempt's result. The percentage is a plain number rather than an optional,
 * and the concept tallies are copied into a ConceptMap as undecoded JSON values in the order
 * objectEntries returns them.
 */
#include "shared/models/AssignmentResult.h"

#include "core/json/JsonObjectReader.h"

AssignmentResult::AssignmentResult()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

AssignmentResult::AssignmentResult(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

AssignmentResult AssignmentResult::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.totalQuestions = read.integer("total_questions");
    f.correct = read.integer("correct");
    f.scorePercentage = read.number("score_percentage");
    f.conceptWisePerformance = ConceptMap(read.objectEntries("concept_wise_performance"));
    return AssignmentResult(std::move(f));
}
