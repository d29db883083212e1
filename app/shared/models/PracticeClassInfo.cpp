/*
 * Decodes one class's number and question-pool size into a shared immutable record;
 * default-constructed records all share one static empty Fields.
 */
#include "shared/models/PracticeClassInfo.h"

#include "core/json/JsonObjectReader.h"

PracticeClassInfo::PracticeClassInfo()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeClassInfo::PracticeClassInfo(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeClassInfo PracticeClassInfo::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.classNum = read.integer("class_num");
    f.questionCount = read.integer("question_count");
    return PracticeClassInfo(std::move(f));
}
