#pragma once
#include "shared/models/Assignment.h"

#include <QColor>
#include <QMetaType>
#include <QString>

// What one assignment card shows, decided from the record: the status badge (by the status in
// lower case), whether it can be started or opened, and its figures.
struct AssignmentCardModel
{
    Q_GADGET
    Q_PROPERTY(QString assignmentId MEMBER assignmentId CONSTANT)
    Q_PROPERTY(QString chapter MEMBER chapter CONSTANT)
    Q_PROPERTY(QString subject MEMBER subject CONSTANT)
    Q_PROPERTY(bool isMockPaper MEMBER isMockPaper CONSTANT)
    Q_PROPERTY(QString badgeText MEMBER badgeText CONSTANT)
    Q_PROPERTY(QColor badgeColor MEMBER badgeColor CONSTANT)
    Q_PROPERTY(bool pending MEMBER pending CONSTANT)
    Q_PROPERTY(bool completed MEMBER completed CONSTANT)
    Q_PROPERTY(QString minutesText MEMBER minutesText CONSTANT)
    Q_PROPERTY(QString questionsText MEMBER questionsText CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor scoreColor MEMBER scoreColor CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString accessibleName READ accessibleName CONSTANT)

public:
    static AssignmentCardModel from(const Assignment &assignment, int index);

    QString assignmentId;
    QString chapter;
    // Empty when the assignment has none.
    QString subject;
    bool isMockPaper = false;
    QString badgeText;
    QColor badgeColor;
    // "Start Assignment" shows only for pending ones; only completed ones open their result.
    bool pending = false;
    bool completed = false;
    QString minutesText;
    QString questionsText;
    // Empty unless completed with a percentage.
    QString scoreText;
    QColor scoreColor;
    int index = 0;

    // What a screen reader says for the whole card.
    QString accessibleName() const;
};
Q_DECLARE_METATYPE(AssignmentCardModel)
