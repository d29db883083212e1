/*
 * Builds the result-screen record either from a fetched JSON result or from values the caller
 * already holds; both paths end in one immutable Fields block. fromJson reads the chapter and exam
 * type itself. It leaves score, total, percentage, concept map and questions to
 * PracticeScoreFields::read, the same reader the submit reply uses.
 */
#include "shared/models/PracticeResultDetail.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/PracticeScoreFields.h"

PracticeResultDetail::PracticeResultDetail()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeResultDetail::PracticeResultDetail(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

// Aggregate initialization follows the declaration order of Fields, so reordering the struct's
// members would misassign these arguments.
PracticeResultDetail::PracticeResultDetail(QString chapterName, QString examType, int score, int total,
                                           double scorePercentage, ConceptMap conceptWisePerformance,
                                           QList<PracticeQuestionResult> questions)
    : PracticeResultDetail(Fields{std::move(chapterName), std::move(examType), score, total, scorePercentage,
                                  std::move(conceptWisePerformance), std::move(questions)})
{
}

PracticeResultDetail PracticeResultDetail::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.chapterName = read.text("chapter_name");
    f.examType = read.text("exam_type");
    PracticeScoreFields::read(read, f);
    read.checkText("attempt_id"); // validated, not kept
    read.checkText("submitted_at"); // validated, not kept
    return PracticeResultDetail(std::move(f));
}
