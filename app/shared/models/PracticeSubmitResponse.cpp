#include "shared/models/PracticeSubmitResponse.h"

#include "shared/models/JsonObjectReader.h"

PracticeSubmitResponse::PracticeSubmitResponse()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeSubmitResponse::PracticeSubmitResponse(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeSubmitResponse PracticeSubmitResponse::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.attemptId = read.text("attempt_id");
    f.score = read.integer("score");
    f.total = read.integer("total");
    f.scorePercentage = read.number("score_percentage");
    f.conceptWisePerformance = read.conceptMap("concept_wise_performance");
    f.questions = read.records<PracticeQuestionResult>("questions");
    return PracticeSubmitResponse(std::move(f));
}
