/*
 * Turns a student's own result into variant maps for the screen. The percentage and verdict come
 * from the score bands, each concept tally becomes one row, and each question becomes one card
 * whose options are marked right, plain or wrong.
 */
#include "features/student/resultdetail/OwnResultView.h"

#include "shared/rules/ScoreBand.h"

#include <cmath>

namespace {
// A tally's figure: a number with any fraction dropped; anything else counts as 0.
int tally(const nlohmann::ordered_json &value, const char *key)
{
    // A value that is not an object, lacks the key or holds a non-number gives 0. Fractions drop
    // toward zero, so 2.9 gives 2 and -2.9 gives -2.
    if (!value.is_object())
        return 0;
    const auto it = value.find(key);
    if (it == value.end() || !it->is_number())
        return 0;
    const double number = std::trunc(it->get<double>());
    if (!std::isfinite(number))
        return 0;
    // Clamping to ±2e9 keeps the conversion to int in range.
    return int(std::clamp(number, -2.0e9, 2.0e9));
}
} // namespace

double OwnResultView::percentageOf(const StudentOwnResult &result)
{
    return result.scorePercentage().value_or(0.0);
}

QString OwnResultView::verdictOf(double percentage)
{
    switch (ScoreBands::of(percentage)) {
    case ScoreBand::Good: return QStringLiteral("Excellent!");
    case ScoreBand::Middling: return QStringLiteral("Good Effort");
    case ScoreBand::Poor: break;
    }
    return QStringLiteral("Need More Practice");
}

QVariantList OwnResultView::conceptRows(const ConceptMap &concepts)
{
    QVariantList rows;
    for (const auto &[name, value] : concepts.entries()) {
        const int correct = tally(value, "correct");
        const int total = tally(value, "total");
        // A total under 1 gives ratio 0 instead of dividing by zero, and 3 of 4 gives 0.75. Only
        // the bar's ratio is clamped; the colour bands the unclamped figure, so 5 of 4 is coloured
        // as 125.
        const double ratio = total < 1 ? 0.0 : double(correct) / double(total);
        rows << QVariantMap{{QStringLiteral("name"), name},
                            {QStringLiteral("text"), QStringLiteral("%1/%2").arg(correct).arg(total)},
                            {QStringLiteral("ratio"), std::clamp(ratio, 0.0, 1.0)},
                            {QStringLiteral("color"), ScoreBands::colorOf(ratio * 100)}};
    }
    return rows;
}

QVariantList OwnResultView::questionCards(const QList<StudentOwnQuestionResult> &questions)
{
    QVariantList cards;
    int index = 0;
    for (const auto &question : questions) {
        // Answers and options are compared after trimming, so " B " matches "B".
        const QString selected = question.selectedAnswer().value_or(QString()).trimmed();
        const QString correct = question.correctAnswer().trimmed();
        QVariantList options;
        for (const QString &option : question.options()) {
            const QString trimmed = option.trimmed();
            const bool chosen = trimmed == selected;
            const bool right = trimmed == correct;
            const bool counted = chosen && question.isCorrect();
            // look is 0 for the right option or the chosen option of a correct question, 1 for any
            // other unchosen option, and 2 for an option chosen in an incorrect question, which
            // also gets the cross.
            const int look = right || counted ? 0 : !chosen ? 1 : 2;
            options << QVariantMap{{QStringLiteral("text"), option},
                                   {QStringLiteral("look"), look},
                                   {QStringLiteral("check"), right || counted},
                                   {QStringLiteral("cross"), chosen && !question.isCorrect()}};
        }
        const auto conceptName = question.conceptName();
        // Titles count from 1, so the first card reads "Q1. " followed by its text.
        cards << QVariantMap{{QStringLiteral("index"), index},
                             {QStringLiteral("title"), QStringLiteral("Q%1. ").arg(index + 1) + question.questionText()},
                             {QStringLiteral("isCorrect"), question.isCorrect()},
                             {QStringLiteral("concept"), conceptName ? QStringLiteral("Concept: ") + *conceptName : QString()},
                             {QStringLiteral("options"), options}};
        ++index;
    }
    return cards;
}
