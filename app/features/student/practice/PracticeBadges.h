#pragma once
#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

// The small pills above a practice question.
namespace PracticeBadges {
struct Badge
{
    QString text;
    QColor color;

    // {"text", "color"} for views.
    QVariantMap toVariant() const;
};

// Above a question being answered: past papers with their year; otherwise the difficulty as a
// tier ("easy"/"standard", "medium"/"application", "hard"/"achievers", any letter case), any
// other difficulty as sent in grey; nothing without a difficulty.
std::optional<Badge> questionBadge(const QString &source, std::optional<int> year, const std::optional<QString> &difficulty);

// In the review of a marked question: past papers with their year; otherwise the difficulty
// exactly as sent ("Standard" without one), red only for "Achievers", amber only for
// "Application", green for anything else.
Badge sourceBadge(const QString &source, std::optional<int> year, const std::optional<QString> &difficulty);
} // namespace PracticeBadges
