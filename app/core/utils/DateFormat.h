#pragma once
#include <QString>

#include <optional>

// Dates from the service (ISO 8601) as the student reads them, in local time. A value with an
// offset or "Z" is converted to local time; one without is local already.
namespace DateFormat {
// "5/3/2025" for the 5th of March 2025 (no leading zeros); nothing for a value that does not
// parse as a date or a date-time.
std::optional<QString> dayMonthYear(const QString &iso);
// "5/3/2025  09:07": the date, two spaces and the 24-hour clock; nothing when it does not parse.
std::optional<QString> dayMonthYearTime(const QString &iso);
} // namespace DateFormat
