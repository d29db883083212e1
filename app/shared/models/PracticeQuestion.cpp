/*
 * Builds immutable practice question records from JSON and hands their optional fields to QML as
 * QVariant. fromJson reads each key through JsonObjectReader and passes the shared tag and figure
 * keys to QuestionFields. The result is wrapped in one const Fields block that every copy of the
 * record shares.
 */
#include "shared/models/PracticeQuestion.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/QuestionFields.h"
#include "shared/models/OptionalVariant.h"

PracticeQuestion::PracticeQuestion()
{
    // All default-constructed records point at one static empty block, so they allocate nothing
    // and compare equal through the pointer check in operator==.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeQuestion::PracticeQuestion(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeQuestion PracticeQuestion::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.mcqId = read.text("mcq_id");
    f.questionText = read.text("question");
    f.options = read.texts("options");
    QuestionFields::readPracticeTags(read, f);
    QuestionFields::readFigures(read, f);
    read.checkText("concept_name"); // validated, not kept
    return PracticeQuestion(std::move(f));
}

QVariant PracticeQuestion::difficultyVariant() const
{
    return optionalToVariant(d->difficulty);
}

QVariant PracticeQuestion::yearVariant() const
{
    return optionalToVariant(d->year);
}

QVariant PracticeQuestion::figureUrlVariant() const
{
    return optionalToVariant(d->figureUrl);
}

QVariant PracticeQuestion::figureUrl2Variant() const
{
    return optionalToVariant(d->figureUrl2);
}
