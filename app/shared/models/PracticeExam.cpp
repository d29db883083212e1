/*
 * Decodes an exam type with its label and the list of its classes, each element decoded as a
 * PracticeClassInfo, into a shared immutable record.
 */
#include "shared/models/PracticeExam.h"

#include "core/json/JsonObjectReader.h"

PracticeExam::PracticeExam()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeExam::PracticeExam(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeExam PracticeExam::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.examType = read.text("exam_type");
    f.label = read.text("label");
    f.classes = read.records<PracticeClassInfo>("classes");
    return PracticeExam(std::move(f));
}
