#include "shared/models/PracticeQuestion.h"

#include "shared/models/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

PracticeQuestion::PracticeQuestion()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

PracticeQuestion::PracticeQuestion(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

PracticeQuestion PracticeQuestion::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    f.mcqId = read.text("mcq_id");
    f.questionText = read.text("question");
    f.options = read.texts("options");
    f.difficulty = read.optionalText("difficulty");
    f.source = read.text("source", QStringLiteral("ai_generated"));
    f.year = read.optionalInteger("year");
    f.figureUrl = read.optionalText("figure_url");
    f.figureUrl2 = read.optionalText("figure_url_2");
    f.optionUrls = read.optionUrls("option_urls");
    read.checkText("concept_name"); // validated, not kept
    return PracticeQuestion(std::move(f));
}

QVariant PracticeQuestion::difficultyVariant() const
{
    return optionalToVariant(d->difficulty);
}

QVariant PracticeQuestion::yearVariant() const
{
    return optionalToVariant(d->year);
}

QVariant PracticeQuestion::figureUrlVariant() const
{
    return optionalToVariant(d->figureUrl);
}

QVariant PracticeQuestion::figureUrl2Variant() const
{
    return optionalToVariant(d->figureUrl2);
}
