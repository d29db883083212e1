/*
 * Decodes the marked reply to a practice submission. The attempt id is read here and every scored
 * key goes through PracticeScoreFields::read, so this reply and a stored PracticeResultDetail
 * decode those keys the same way.
 */
#include "shared/models/PracticeSubmitResponse.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/PracticeScoreFields.h"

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
    PracticeScoreFields::read(read, f);
    return PracticeSubmitResponse(std::move(f));
}
