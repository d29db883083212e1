/*
 * Decodes one practice-history row into a shared immutable record; the percentage and submission
 * time stay optional and reach views as QVariants that are invalid when absent.
 */
#include "shared/models/PracticeHistoryItem.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

PracticeHistoryItem::PracticeHistoryItem()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeHistoryItem::PracticeHistoryItem(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeHistoryItem PracticeHistoryItem::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.attemptId = read.text("attempt_id");
    f.chapterName = read.text("chapter_name");
    f.examType = read.text("exam_type");
    // score and total are plain integers while the percentage may be absent, so views must handle
    // undefined even when score and total are set.
    f.score = read.integer("score");
    f.total = read.integer("total");
    f.scorePercentage = read.optionalNumber("score_percentage");
    f.conceptWisePerformance = ConceptMap(read.objectEntries("concept_wise_performance"));
    f.submittedAt = read.optionalText("submitted_at");
    // chapter_id and started_at have no field, so rows that differ only in them compare equal.
    read.checkText("chapter_id"); // validated, not kept
    read.checkText("started_at"); // validated, not kept
    return PracticeHistoryItem(std::move(f));
}

QVariant PracticeHistoryItem::scorePercentageVariant() const
{
    return optionalToVariant(d->scorePercentage);
}

QVariant PracticeHistoryItem::submittedAtVariant() const
{
    return optionalToVariant(d->submittedAt);
}
