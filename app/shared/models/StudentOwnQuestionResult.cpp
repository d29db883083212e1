/*
 * Decodes one question of the student's own assignment result into an immutable shared Fields
 * block, with QVariant views of the two optional strings for QML.
 */
#include "shared/models/StudentOwnQuestionResult.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

StudentOwnQuestionResult::StudentOwnQuestionResult()
{
    // One static empty block is shared by all default records.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

StudentOwnQuestionResult::StudentOwnQuestionResult(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

StudentOwnQuestionResult StudentOwnQuestionResult::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    read.checkInteger("question_id"); // validated, not kept
    f.questionText = read.text("question");
    f.options = read.texts("options");
    f.conceptName = read.optionalText("concept_name");
    f.selectedAnswer = read.optionalText("selected_answer");
    f.correctAnswer = read.text("correct_answer");
    // Unlike the practice result, is_correct is read as a plain boolean here, so the record holds
    // true or false and never "no value".
    f.isCorrect = read.boolean("is_correct");
    return StudentOwnQuestionResult(std::move(f));
}

QVariant StudentOwnQuestionResult::conceptNameVariant() const
{
    return optionalToVariant(d->conceptName);
}

QVariant StudentOwnQuestionResult::selectedAnswerVariant() const
{
    return optionalToVariant(d->selectedAnswer);
}
