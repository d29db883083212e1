/*
 * Decodes the server's assessment of one concept into a shared immutable record, with subject and
 * chapter exposed to views as QVariants that are invalid when absent.
 */
#include "shared/models/ConceptAnalytic.h"

#include "core/json/JsonObjectReader.h"
#include "shared/models/OptionalVariant.h"

ConceptAnalytic::ConceptAnalytic()
{
    static const auto empty = std::make_shared<const Fields>();
    d = empty;
}

ConceptAnalytic::ConceptAnalytic(Fields fields)
    : d(std::make_shared<const Fields>(std::move(fields)))
{
}

ConceptAnalytic ConceptAnalytic::fromJson(const nlohmann::ordered_json &json)
{
    const JsonObjectReader read(json);
    Fields f;
    // The JSON key is concept, stored as conceptName; strength is read with the same "average"
    // fallback that Fields uses as its default.
    f.conceptName = read.text("concept");
    f.subject = read.optionalText("subject");
    f.chapter = read.optionalText("chapter");
    f.accuracyPercentage = read.number("accuracy_percentage");
    f.correct = read.integer("correct");
    f.total = read.integer("total");
    f.strength = read.text("strength", QStringLiteral("average"));
    return ConceptAnalytic(std::move(f));
}

QVariant ConceptAnalytic::subjectVariant() const
{
    return optionalToVariant(d->subject);
}

QVariant ConceptAnalytic::chapterVariant() const
{
    return optionalToVariant(d->chapter);
}
