/*
 * Maps a question's source, year and difficulty to a pill text and a theme colour. Both public
 * functions check the past-paper source first, and that source then overrides any difficulty.
 * questionBadge lower-cases the difficulty before sorting it into three tiers, while sourceBadge
 * compares exact tier names.
 */
#include "features/student/practice/PracticeBadges.h"

#include "core/theme/AppTheme.h"

namespace {
const QString pastPaper = QStringLiteral("past_paper");

PracticeBadges::Badge pastPaperBadge(std::optional<int> year)
{
    QString text = QStringLiteral("Past Paper");
    // The year follows a middle dot only when present, so a past paper without a year reads just
    // Past Paper.
    if (year)
        text += QStringLiteral(" \u00b7 ") + QString::number(*year);
    return {text, AppTheme::teal()};
}
} // namespace

QVariantMap PracticeBadges::Badge::toVariant() const
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), color}};
}

std::optional<PracticeBadges::Badge> PracticeBadges::questionBadge(const QString &source, std::optional<int> year,
                                                                   const std::optional<QString> &difficulty)
{
    if (source == pastPaper)
        return pastPaperBadge(year);
    if (!difficulty)
        return std::nullopt;
    // Lower-casing lets Easy, EASY and easy all land on the Standard tier.
    const QString tier = difficulty->toLower();
    if (tier == QLatin1String("easy") || tier == QLatin1String("standard"))
        return Badge{QStringLiteral("Standard"), AppTheme::success()};
    if (tier == QLatin1String("medium") || tier == QLatin1String("application"))
        return Badge{QStringLiteral("Application"), AppTheme::warning()};
    if (tier == QLatin1String("hard") || tier == QLatin1String("achievers"))
        return Badge{QStringLiteral("Achievers"), AppTheme::error()};
    // An unrecognised difficulty keeps its original spelling, not the lower-cased one.
    return Badge{*difficulty, AppTheme::neutral()};
}

PracticeBadges::Badge PracticeBadges::sourceBadge(const QString &source, std::optional<int> year,
                                                  const std::optional<QString> &difficulty)
{
    if (source == pastPaper)
        return pastPaperBadge(year);
    const QString text = difficulty.value_or(QStringLiteral("Standard"));
    // This comparison is case-sensitive, so achievers or Hard fall through to green here.
    if (text == QLatin1String("Achievers"))
        return {text, AppTheme::error()};
    if (text == QLatin1String("Application"))
        return {text, AppTheme::warning()};
    return {text, AppTheme::success()};
}
