/*
 * Decodes one assignment question into an immutable shared Fields block. Unlike the practice
 * records, it reads its id, text and options through the reader's required* calls, and shares only
 * the figure keys with them through QuestionFields::readFigures.
 */
#include "shared/models/Question.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/QuestionFields.h"
#include "shared/models/OptionalVariant.h"

Question::Question()
{
    // One static empty block serves all default records.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

Question::Question(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

Question Question::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.questionId = read.requiredInteger("question_id");
    f.questionText = read.requiredText("question");
    f.options = read.requiredTexts("options");
    QuestionFields::readFigures(read, f);
    return Question(std::move(f));
}

QVariant Question::figureUrlVariant() const
{
    return optionalToVariant(d->figureUrl);
}

QVariant Question::figureUrl2Variant() const
{
    return optionalToVariant(d->figureUrl2);
}
