/*
 * Decodes one assignment from a JSON object into a const Fields record held by a shared pointer.
 * Its optional fields reach views as QVariants that are invalid when absent.
 */
#include "shared/models/Assignment.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

Assignment::Assignment()
{
    // One empty Fields is built on first use and shared by every default-constructed Assignment,
    // so making empty records allocates nothing and any two of them compare equal by pointer.
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

Assignment::Assignment(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

Assignment Assignment::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.assignmentId = read.text("assignment_id");
    f.chapter = read.text("chapter");
    // The fallbacks passed for assignment_type and status are the same strings Fields uses as
    // defaults.
    f.assignmentType = read.text("assignment_type", QStringLiteral("chapter"));
    f.subject = read.optionalText("subject");
    f.totalQuestions = read.integer("total_questions");
    f.durationMinutes = read.integer("duration_minutes");
    f.status = read.text("status", QStringLiteral("pending"));
    f.score = read.optionalInteger("score");
    f.scorePercentage = read.optionalNumber("score_percentage");
    f.title = read.optionalText("title");
    f.chapters = read.optionalTexts("chapters");
    f.dueDate = read.optionalText("due_date");
    return Assignment(std::move(f));
}

QVariant Assignment::subjectVariant() const
{
    return optionalToVariant(d->subject);
}

QVariant Assignment::scoreVariant() const
{
    return optionalToVariant(d->score);
}

QVariant Assignment::scorePercentageVariant() const
{
    return optionalToVariant(d->scorePercentage);
}

QVariant Assignment::titleVariant() const
{
    return optionalToVariant(d->title);
}

QVariant Assignment::chaptersVariant() const
{
    return optionalToVariant(d->chapters);
}

QVariant Assignment::dueDateVariant() const
{
    return optionalToVariant(d->dueDate);
}

bool Assignment::isMockPaper() const
{
    return d->assignmentType == QLatin1String("mock_paper");
}
