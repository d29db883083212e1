/*
 * Decodes the reply that opens a practice session into an attempt id and a list of questions read
 * as PracticeQuestion records. Both are kept in one shared, immutable Fields block; the other
 * reply keys are only type-checked.
 */
#include "shared/models/PracticeStartResponse.h"

#include "core/json/JsonObjectReader.h"

PracticeStartResponse::PracticeStartResponse()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeStartResponse::PracticeStartResponse(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeStartResponse PracticeStartResponse::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.attemptId = read.text("attempt_id");
    f.questions = read.records<PracticeQuestion>("questions");
    read.checkText("chapter_name"); // validated, not kept
    read.checkText("exam_type"); // validated, not kept
    read.checkInteger("total"); // validated, not kept
    return PracticeStartResponse(std::move(f));
}
