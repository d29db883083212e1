/*
 * Tracks how long the report service asked the client to hold back, keyed by category, with ""
 * standing for all categories. update() reads each reply: a rate-limits header, when present,
 * decides everything; otherwise a 429 holds every category for the Retry-After time.
 * limitedUntil() and isLimited() then compare the stored deadlines with the given time.
 */
#include "core/crash/RateLimits.h"

#include <QDateTime>
#include <QList>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// Hold used when Retry-After is missing or cannot be parsed.
constexpr std::chrono::seconds defaultHold{60};
}

std::chrono::seconds RateLimits::parseRetryAfter(const QByteArray &value)
{
    const QByteArray text = value.trimmed();
    if (text.isEmpty())
        return defaultHold;
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    // Fractions round up, so "1.5" holds for 2 s.
    if (ok && seconds >= 0)
        return std::chrono::seconds(qint64(std::ceil(seconds)));
    // HTTP date form, e.g. "Wed, 21 Oct 2015 07:28:00 GMT".
    const QDateTime date = QLocale::c().toDateTime(QString::fromLatin1(text).chopped(4),
                                                   QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"));
    if (date.isValid()) {
        const QDateTime utc(date.date(), date.time(), Qt::UTC);
        const qint64 delta = QDateTime::currentDateTimeUtc().secsTo(utc);
        return std::chrono::seconds(std::max<qint64>(0, delta));
    }
    return defaultHold;
}

// Only ever extends a deadline: a shorter hold never cuts a longer one already stored.
void RateLimits::hold(const std::string &category, Clock::time_point until)
{
    auto &current = m_until[category];
    if (until > current)
        current = until;
}

void RateLimits::update(int status, const QByteArray &retryAfter, const QByteArray &rateLimits,
                        Clock::time_point now)
{
    // When the header is present, the status and Retry-After are ignored. For example,
    // "60:error;transaction:org, 30::org" holds error and transaction until now+60 and all
    // categories until now+30. Entries with a bad or negative number are skipped.
    if (!rateLimits.trimmed().isEmpty()) {
        // "SECONDS:CAT1;CAT2:SCOPE:REASON, SECONDS::SCOPE" - empty categories mean all.
        for (const QByteArray &entry : rateLimits.split(',')) {
            const QList<QByteArray> parts = entry.trimmed().split(':');
            bool ok = false;
            const double seconds = parts.value(0).toDouble(&ok);
            if (!ok || seconds < 0)
                continue;
            const auto until = now + std::chrono::seconds(qint64(std::ceil(seconds)));
            const QByteArray categories = parts.value(1).trimmed();
            if (categories.isEmpty()) {
                hold("", until);
                continue;
            }
            for (const QByteArray &category : categories.split(';')) {
                if (!category.trimmed().isEmpty())
                    hold(category.trimmed().toStdString(), until);
            }
        }
        return;
    }
    // A 429 without the header holds all categories.
    if (status == 429)
        hold("", now + parseRetryAfter(retryAfter));
}

// Checks both the all-category entry and the named one, and returns the later deadline still in
// the future. Expired entries stay in the map but are ignored.
std::optional<RateLimits::Clock::time_point>
RateLimits::limitedUntil(const std::string &category, Clock::time_point now) const
{
    std::optional<Clock::time_point> until;
    for (const auto &key : {std::string(), category}) {
        const auto it = m_until.find(key);
        if (it != m_until.end() && it->second > now && (!until || it->second > *until))
            until = it->second;
    }
    return until;
}

bool RateLimits::isLimited(const std::string &category, Clock::time_point now) const
{
    return limitedUntil(category, now).has_value();
}
