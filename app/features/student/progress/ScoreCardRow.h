#pragma once
#include "shared/models/AssignmentProgressEntry.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>

// What one card of the score history shows, worked out from its entry and its place in the
// shown list (0 for the first card). A missing percentage or score counts as 0.
class ScoreCardRow
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool hasSubtitle MEMBER hasSubtitle CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString percentText MEMBER percentText CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString verdict MEMBER verdict CONSTANT)
    Q_PROPERTY(double fill MEMBER fill CONSTANT)
    Q_PROPERTY(QString scoreLine MEMBER scoreLine CONSTANT)
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(int entranceDelayMs MEMBER entranceDelayMs CONSTANT)
    Q_PROPERTY(QString accessibleName MEMBER accessibleName CONSTANT)

public:
    static ScoreCardRow of(const AssignmentProgressEntry &entry, int position);

    QString title;
    bool hasSubtitle = false;
    QString subtitle;
    QString percentText;
    QColor color;
    QString verdict;
    // Share of the bar filled, 0 to 1.
    double fill = 0;
    QString scoreLine;
    int position = 0;
    int entranceDelayMs = 0;
    QString accessibleName;

    friend bool operator==(const ScoreCardRow &, const ScoreCardRow &) = default;
};

// The three figures above the cards.
struct ScoreSummary
{
    int completed = 0;
    double average = 0;
    double latest = 0;

    // Nothing to summarise in an empty history: all three stay 0.
    static ScoreSummary of(const QList<AssignmentProgressEntry> &entries);
};

namespace ScoreTexts {
// A missing percentage counts as 0.
double percentOf(const AssignmentProgressEntry &entry);
// The verdict of a card for its unrounded percentage.
QString verdictOf(double percentage);
// "80%" read aloud: "80 percent".
QString spoken(const QString &percentText);
} // namespace ScoreTexts
