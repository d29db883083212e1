/*
 * Decodes the detailed result of one of the student's own assignments. The chapter, subject, score
 * and percentage may each be absent; the total is a plain integer. The per-concept map is read
 * too, and each entry of question_results is read as a StudentOwnQuestionResult. Everything goes
 * into one immutable Fields block, with QVariant views of the optional members.
 */
#include "shared/models/StudentOwnResult.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

StudentOwnResult::StudentOwnResult()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

StudentOwnResult::StudentOwnResult(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

StudentOwnResult StudentOwnResult::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    read.checkText("assignment_id"); // validated, not kept
    f.chapter = read.optionalText("chapter");
    f.subject = read.optionalText("subject");
    f.score = read.optionalInteger("score");
    // total_questions is read as a plain integer while score may be absent, so a result can carry
    // a total but no score.
    f.totalQuestions = read.integer("total_questions");
    f.scorePercentage = read.optionalNumber("score_percentage");
    read.checkText("submitted_at"); // validated, not kept
    f.conceptWisePerformance = ConceptMap(read.objectEntries("concept_wise_performance"));
    f.questionResults = read.records<StudentOwnQuestionResult>("question_results");
    return StudentOwnResult(std::move(f));
}

QVariant StudentOwnResult::chapterVariant() const
{
    return optionalToVariant(d->chapter);
}

QVariant StudentOwnResult::subjectVariant() const
{
    return optionalToVariant(d->subject);
}

QVariant StudentOwnResult::scoreVariant() const
{
    return optionalToVariant(d->score);
}

QVariant StudentOwnResult::scorePercentageVariant() const
{
    return optionalToVariant(d->scorePercentage);
}
