#pragma once
#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// What the report service told us to hold back: 429 with Retry-After, and the
// X-Sentry-Rate-Limits header (on any reply), per category or for all of them.
class RateLimits
{
public:
    using Clock = std::chrono::steady_clock;

    // Call with every reply; empty header values when absent.
    void update(int status, const QByteArray &retryAfter, const QByteArray &rateLimits,
                Clock::time_point now = Clock::now());

    bool isLimited(const std::string &category, Clock::time_point now = Clock::now()) const;
    // When the category may send again; nullopt if it may now.
    std::optional<Clock::time_point> limitedUntil(const std::string &category,
                                                  Clock::time_point now = Clock::now()) const;

private:
    static std::chrono::seconds parseRetryAfter(const QByteArray &value);
    void hold(const std::string &category, Clock::time_point until);

    std::map<std::string, Clock::time_point> m_until; // "" means every category
};
