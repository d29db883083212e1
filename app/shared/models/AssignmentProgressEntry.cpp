/*
 * Decodes one score-history row into a shared immutable record and exposes its optional fields as
 * QVariants that are invalid when absent.
 */
#include "shared/models/AssignmentProgressEntry.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

AssignmentProgressEntry::AssignmentProgressEntry()
{
    // A shared empty record is reused by every default-constructed entry, so those allocate
    // nothing and compare equal by pointer.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

AssignmentProgressEntry::AssignmentProgressEntry(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

AssignmentProgressEntry AssignmentProgressEntry::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    // Neither assignment_id nor submitted_at has a field, so rows for different assignments with
    // equal chapter, subject and scores compare equal.
    read.checkText("assignment_id"); // validated, not kept
    f.chapter = read.optionalText("chapter");
    f.subject = read.optionalText("subject");
    f.score = read.optionalInteger("score");
    f.totalQuestions = read.integer("total_questions");
    f.scorePercentage = read.optionalNumber("score_percentage");
    read.checkText("submitted_at"); // validated, not kept
    return AssignmentProgressEntry(std::move(f));
}

QVariant AssignmentProgressEntry::chapterVariant() const
{
    return optionalToVariant(d->chapter);
}

QVariant AssignmentProgressEntry::subjectVariant() const
{
    return optionalToVariant(d->subject);
}

QVariant AssignmentProgressEntry::scoreVariant() const
{
    return optionalToVariant(d->score);
}

QVariant AssignmentProgressEntry::scorePercentageVariant() const
{
    return optionalToVariant(d->scorePercentage);
}
