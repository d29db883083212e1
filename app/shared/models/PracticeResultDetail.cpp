#include "shared/models/PracticeResultDetail.h"

#include "shared/models/JsonObjectReader.h"

PracticeResultDetail::PracticeResultDetail()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeResultDetail::PracticeResultDetail(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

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
    f.score = read.integer("score");
    f.total = read.integer("total");
    f.scorePercentage = read.number("score_percentage");
    f.conceptWisePerformance = read.conceptMap("concept_wise_performance");
    f.questions = read.records<PracticeQuestionResult>("questions");
    read.checkText("attempt_id"); // validated, not kept
    read.checkText("submitted_at"); // validated, not kept
    return PracticeResultDetail(std::move(f));
}
