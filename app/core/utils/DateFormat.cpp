/*
 * Parses service timestamps into local time and formats them as day/month/year, optionally
 * followed by the 24-hour time.
 */
#include "core/utils/DateFormat.h"

#include <QDateTime>
#include <QTimeZone>

namespace {
std::optional<QDateTime> parseLocal(const QString &iso)
{
    // Surrounding whitespace would make both parses fail.
    const QString text = iso.trimmed();
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        // A date with no time part fails the date-time parse and is taken as the local start of
        // that day.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        moment = day.startOfDay();
    }
    // Converts a value with an offset or "Z" to local time; a value without one is already local
    // and comes back unchanged.
    return moment.toLocalTime();
}
} // namespace

std::optional<QString> DateFormat::dayMonthYear(const QString &iso)
{
    const auto moment = parseLocal(iso);
    if (!moment)
        return std::nullopt;
    return moment->date().toString(QStringLiteral("d/M/yyyy"));
}

std::optional<QString> DateFormat::dayMonthYearTime(const QString &iso)
{
    const auto moment = parseLocal(iso);
    if (!moment)
        return std::nullopt;
    return moment->date().toString(QStringLiteral("d/M/yyyy")) + QStringLiteral("  ")
        + moment->time().toString(QStringLiteral("HH:mm"));
}
