#pragma once
#include <QColor>
#include <QMetaType>
#include <QString>
#include <nlohmann/json.hpp>

// What one mock test card shows, read from the raw object of the reply. A key that is missing,
// null or of another type than expected takes its fallback; an element that is not an object is
// all fallbacks. Nothing here throws.
struct MockTestCardModel
{
    Q_GADGET
    Q_PROPERTY(QString assignmentId MEMBER assignmentId CONSTANT)
    Q_PROPERTY(QString title READ shownTitle CONSTANT)
    Q_PROPERTY(QString fullTitle MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(QString minutesText MEMBER minutesText CONSTANT)
    Q_PROPERTY(QString questionsText MEMBER questionsText CONSTANT)
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(bool canStart READ canStart CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)

public:
    static MockTestCardModel fromJson(const nlohmann::ordered_json &test, int index);
    // The card's own score scale: none grey, 70 or more green, 40 or more orange, else red.
    static QColor scoreColorOf(std::optional<double> percentage);

    // Longer titles are cut for the card (a title of megabytes would stall text layout); the
    // attempt gets the whole one.
    static constexpr int shownTitleLength = 200;

    QString assignmentId;
    QString title;
    QString subtitle;
    // "Due 5/3/2025", or empty.
    QString dueText;
    QString minutesText;
    QString questionsText;
    // Status "completed", letter case included.
    bool completed = false;
    QString scoreText;
    QColor scoreColor;
    int index = 0;

    QString shownTitle() const;
    // Never for a test without an id.
    bool canStart() const { return !completed && !assignmentId.isEmpty(); }
    QString accessibleName() const;
};
Q_DECLARE_METATYPE(MockTestCardModel)
