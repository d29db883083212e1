/*
 * Turns an Assignment record into the flat values that one card binds to: the badge text and
 * colour, the pending and completed flags that decide start or open, the minute, question and
 * score texts, and a combined screen-reader name.
 */
#include "features/student/assignments/AssignmentCardModel.h"

#include "core/theme/AppTheme.h"
#include "core/utils/NumberFormat.h"
#include "shared/rules/ScoreBand.h"

AssignmentCardModel AssignmentCardModel::from(const Assignment &assignment, int index)
{
    AssignmentCardModel card;
    card.assignmentId = assignment.assignmentId();
    card.chapter = assignment.chapter();
    card.subject = assignment.subject().value_or(QString());
    card.isMockPaper = assignment.isMockPaper();
    // Matched in lower case, so "PENDING" and "Pending" both count as pending.
    const QString status = assignment.status().toLower();
    card.pending = status == QLatin1String("pending");
    card.completed = status == QLatin1String("completed");
    if (card.pending) {
        card.badgeText = QStringLiteral("Pending");
        card.badgeColor = AppTheme::brand();
    } else if (card.completed) {
        card.badgeText = QStringLiteral("Completed");
        card.badgeColor = AppTheme::success();
    } else {
        // Any other status shows in lower case with the neutral colour, for example "Overdue"
        // becomes "overdue".
        card.badgeText = status;
        card.badgeColor = AppTheme::neutral();
    }
    // Example: 30 minutes and 10 questions give "30 min" and "10 questions".
    card.minutesText = QString::number(assignment.durationMinutes()) + QStringLiteral(" min");
    card.questionsText = QString::number(assignment.totalQuestions()) + QStringLiteral(" questions");
    // A score shows only on a completed card that has a percentage; a percentage on a pending one
    // is ignored.
    if (card.completed && assignment.scorePercentage()) {
        const double percentage = *assignment.scorePercentage();
        card.scoreText = NumberFormat::oneDecimalPercent(percentage);
        // Its colour comes from the score band of that same percentage.
        card.scoreColor = ScoreBands::colorOf(percentage);
    }
    card.index = index;
    return card;
}

QString AssignmentCardModel::accessibleName() const
{
    // Example: "Mock Paper, Algebra, Maths, Completed, 30 min, 10 questions, score " followed by
    // the score text; parts that are absent are left out along with their commas.
    QStringList parts;
    if (isMockPaper)
        parts << QStringLiteral("Mock Paper");
    parts << chapter;
    if (!subject.isEmpty())
        parts << subject;
    parts << badgeText << minutesText << questionsText;
    // The score part is added only when a score was set.
    if (!scoreText.isEmpty())
        parts << QStringLiteral("score ") + scoreText;
    return parts.join(QStringLiteral(", "));
}
