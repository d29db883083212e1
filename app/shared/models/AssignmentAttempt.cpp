/*
 * Decodes a started attempt into a shared immutable record. The assignment id is read with
 * requiredText, and the duration and the question list, each element decoded as a Question, fill
 * the rest.
 */
#include "shared/models/AssignmentAttempt.h"

#include "core/json/JsonObjectReader.h"

AssignmentAttempt::AssignmentAttempt()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

AssignmentAttempt::AssignmentAttempt(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

AssignmentAttempt AssignmentAttempt::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.assignmentId = read.requiredText("assignment_id");
    f.durationMinutes = read.integer("duration_minutes");
    f.questions = read.records<Question>("questions");
    return AssignmentAttempt(std::move(f));
}
