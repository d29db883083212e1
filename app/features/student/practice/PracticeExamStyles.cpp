/*
 * Looks up an exam type in a fixed table of four styles and returns its accent, icon name or
 * description. Every public function goes through the same linear lookup, so a type missing from
 * the table gets the fallback entry's values for all three.
 */
#include "features/student/practice/PracticeExamStyles.h"

namespace {
struct Style
{
    const char *examType;
    QRgb accent;
    const char *icon;
    const char *description;
};

// Descriptions hold a long dash (U+2014) between spaces.
constexpr Style styles[] = {
    {"NSO", 0x1565C0, "science", "National Science Olympiad \u2014 3 difficulty tiers"},
    {"IMO", 0xBF360C, "calculate", "International Maths Olympiad \u2014 chapter-wise practice"},
    {"Aptitude", 0x6A1B9A, "psychology", "Logical reasoning & mental ability questions"},
    {"CBSE", 0x00695C, "menu_book", "Curriculum-aligned chapter practice"},
};
// The fallback's empty description makes descriptionOf return an empty string for unknown types.
constexpr Style otherType{"", 0x37474F, "quiz", ""};

const Style &styleOf(const QString &examType)
{
    for (const Style &style : styles) {
        // The comparison is exact and case-sensitive, so nso does not match NSO.
        if (examType == QLatin1String(style.examType))
            return style;
    }
    return otherType;
}
} // namespace

QColor PracticeExamStyles::accentOf(const QString &examType)
{
    return QColor::fromRgb(styleOf(examType).accent);
}

QString PracticeExamStyles::iconOf(const QString &examType)
{
    return QString::fromLatin1(styleOf(examType).icon);
}

QString PracticeExamStyles::descriptionOf(const QString &examType)
{
    // Decoded as UTF-8 because the descriptions contain the long dash.
    return QString::fromUtf8(styleOf(examType).description);
}
