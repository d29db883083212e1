/*
 * Decodes one marked practice question from JSON into an immutable, shared Fields block, and
 * offers QVariant views of its optional members for the header's Q_PROPERTY declarations. fromJson
 * reads the question, options and both answers itself. It then hands the shared tag and figure
 * keys to QuestionFields, whose readPracticeTags also supplies the default source.
 */
#include "shared/models/PracticeQuestionResult.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/QuestionFields.h"
#include "shared/models/OptionalVariant.h"

PracticeQuestionResult::PracticeQuestionResult()
{
    // One static empty block serves every default record, so those records cost no allocation and
    // compare equal by pointer.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

// The fields are moved into a new const block, and the record never changes after this.
PracticeQuestionResult::PracticeQuestionResult(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeQuestionResult PracticeQuestionResult::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.questionText = read.text("question");
    f.options = read.texts("options");
    f.selectedAnswer = read.optionalText("selected_answer");
    f.correctAnswer = read.text("correct_answer");
    f.isCorrect = read.literalTrue("is_correct");
    QuestionFields::readPracticeTags(read, f);
    QuestionFields::readFigures(read, f);
    read.checkText("mcq_id"); // validated, not kept
    read.checkText("concept_name"); // validated, not kept
    return PracticeQuestionResult(std::move(f));
}

QVariant PracticeQuestionResult::selectedAnswerVariant() const
{
    return optionalToVariant(d->selectedAnswer);
}

QVariant PracticeQuestionResult::isCorrectVariant() const
{
    return optionalToVariant(d->isCorrect);
}

QVariant PracticeQuestionResult::difficultyVariant() const
{
    return optionalToVariant(d->difficulty);
}

QVariant PracticeQuestionResult::yearVariant() const
{
    return optionalToVariant(d->year);
}

QVariant PracticeQuestionResult::figureUrlVariant() const
{
    return optionalToVariant(d->figureUrl);
}

QVariant PracticeQuestionResult::figureUrl2Variant() const
{
    return optionalToVariant(d->figureUrl2);
}
