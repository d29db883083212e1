/*
 * Turns one raw mock test object into the strings, flags and colour of its card. Each key is read
 * through small helpers that fall back to a default instead of throwing. fromJson fills the fields
 * once, and shownTitle and accessibleName derive their text from those fields later.
 */
#include "features/student/assignments/MockTestCardModel.h"

#include "core/theme/AppTheme.h"
#include "core/utils/DateFormat.h"
#include "core/utils/NumberFormat.h"

namespace {
using Json = nlohmann::ordered_json;

const Json *member(const Json &test, const char *key)
{
    if (!test.is_object())
        return nullptr;
    const auto it = test.find(key);
    // A missing key and an explicit null are treated alike, so callers see one "absent" case.
    return it == test.end() || it->is_null() ? nullptr : &*it;
}

QString text(const Json &test, const char *key, const QString &fallback)
{
    const Json *value = member(test, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : fallback;
}

long long integer(const Json &test, const char *key)
{
    const Json *value = member(test, key);
    if (!value)
        return 0;
    // Unsigned values above one billion, such as 1'000'000'001, become 0, as do floating values
    // and any other type. Signed integers pass unchanged.
    if (value->is_number_unsigned())
        return value->get<unsigned long long>() > 1'000'000'000ULL ? 0 : (long long)value->get<unsigned long long>();
    if (value->is_number_integer())
        return value->get<long long>();
    return 0;
}

std::optional<double> number(const Json &test, const char *key)
{
    const Json *value = member(test, key);
    if (!value || !value->is_number())
        return std::nullopt;
    // Integers are accepted too and read as double, so a score of 85 gives 85.0.
    return value->get<double>();
}
} // namespace

MockTestCardModel MockTestCardModel::fromJson(const Json &test, int index)
{
    MockTestCardModel card;
    card.index = index;
    card.assignmentId = text(test, "assignment_id", QString());
    card.title = text(test, "title", QStringLiteral("Mock Test"));
    const QString subject = text(test, "subject", QString());
    const Json *chapters = member(test, "chapters");
    const std::size_t chapterCount = chapters && chapters->is_array() ? chapters->size() : 0;
    // A subject "Physics" with a three-element chapters array gives "Physics · 3 chapters".
    // Without chapters only the subject remains, which may itself be empty.
    card.subtitle = chapterCount == 0
        ? subject
        : subject + QStringLiteral(" · ") + QString::number(chapterCount) + QStringLiteral(" chapters");
    card.questionsText = QString::number(integer(test, "total_questions")) + QStringLiteral(" questions");
    card.minutesText = QString::number(integer(test, "duration_minutes")) + QStringLiteral(" min");
    // The due text is set only when the date formats; otherwise it stays empty and accessibleName
    // leaves it out.
    if (const Json *due = member(test, "due_date"); due && due->is_string()) {
        if (auto day = DateFormat::dayMonthYear(QString::fromStdString(due->get<std::string>())))
            card.dueText = QStringLiteral("Due ") + *day;
    }
    card.completed = text(test, "status", QStringLiteral("pending")) == QLatin1String("completed");
    const std::optional<double> score = number(test, "score_percentage");
    card.scoreText = score ? NumberFormat::oneDecimalPercent(*score) : QStringLiteral("—");
    card.scoreColor = scoreColorOf(score);
    return card;
}

QColor MockTestCardModel::scoreColorOf(std::optional<double> percentage)
{
    if (!percentage)
        return AppTheme::neutral();
    // For example 70 is good, 69.9 fair and 39.9 poor; a missing score is neutral.
    if (*percentage >= 70)
        return AppTheme::mockScoreGood();
    if (*percentage >= 40)
        return AppTheme::mockScoreFair();
    return AppTheme::mockScorePoor();
}

QString MockTestCardModel::shownTitle() const
{
    if (title.size() <= shownTitleLength)
        return title;
    // A title of 201 UTF-16 code units shows as its first 200 plus an ellipsis.
    return title.left(shownTitleLength) + QStringLiteral("…");
}

QString MockTestCardModel::accessibleName() const
{
    QStringList parts{QStringLiteral("Mock Test"), shownTitle()};
    if (!subtitle.isEmpty())
        parts << subtitle;
    if (!dueText.isEmpty())
        parts << dueText;
    parts << minutesText << questionsText;
    // The score is read out only for completed tests, though scoreText is set on every card.
    if (completed)
        parts << QStringLiteral("Completed") << QStringLiteral("score ") + scoreText;
    return parts.join(QStringLiteral(", "));
}
