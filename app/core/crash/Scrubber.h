#pragma once
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <mutex>

// Removes what must never leave the device from report texts: bearer tokens and JWTs,
// values of secret-looking keys (password, token, authorization, answers, ...), e-mail
// addresses, URL queries, and any secret registered at run time (the stored token).
class Scrubber
{
public:
    static constexpr const char *filtered = "[Filtered]";

    QString scrub(const QString &text) const;
    std::string scrub(const std::string &text) const;
    // Scrubs every string (keys included) of a JSON value in place.
    void scrubJson(nlohmann::ordered_json &value) const;

    // Exact strings to cut from every text from now on; short strings are ignored.
    void addSecret(const QString &secret);

private:
    mutable std::mutex m_mutex;
    QStringList m_secrets;
};
