#pragma once
#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionUrls.h"

#include <utility>

// The fields that every kind of question record reads alike, read in one place. `Fields` is the
// record's own field struct.
namespace QuestionFields {

// "figure_url", "figure_url_2" and "option_urls": optional pictures of the question and its
// options.
template<class Fields>
void readFigures(const JsonObjectReader &read, Fields &f)
{
    f.figureUrl = read.optionalText("figure_url");
    f.figureUrl2 = read.optionalText("figure_url_2");
    if (auto urls = read.textMap("option_urls", "a picture address"))
        f.optionUrls = OptionUrls(std::move(*urls));
}

// "difficulty", "source" (default "ai_generated") and "year" of a practice question.
template<class Fields>
void readPracticeTags(const JsonObjectReader &read, Fields &f)
{
    f.difficulty = read.optionalText("difficulty");
    f.source = read.text("source", QStringLiteral("ai_generated"));
    f.year = read.optionalInteger("year");
}

} // namespace QuestionFields
