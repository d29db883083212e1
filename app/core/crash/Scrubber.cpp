/*
 * Replaces secrets and user content in report text with "[Filtered]". scrub() first cuts the exact
 * strings registered through addSecret, then applies pattern rules in a fixed order. scrubJson()
 * walks a JSON value and scrubs its strings and keys. It leaves the string values of a few
 * code-related keys as they are.
 */
#include "core/crash/Scrubber.h"

#include <QRegularExpression>

#include <set>

namespace {

const QRegularExpression &bearerPattern()
{
    // Keeps the scheme word and filters the credential after it; for example, "Bearer abc.def"
    // becomes "Bearer [Filtered]".
    static const QRegularExpression re(QStringLiteral(R"((bearer|basic)\s+[^\s"',;]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &jwtPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"(eyJ[A-Za-z0-9_-]{4,}\.[A-Za-z0-9_-]{4,}(\.[A-Za-z0-9_-]*)?)"));
    return re;
}

// key=value, key: value, "key":"value" for keys that name a secret or user content.
const QRegularExpression &secretKeyPattern()
{
    // Group 1 keeps the key and its separator, and only the value is filtered; for example,
    // "password: x1" becomes "password: [Filtered]". Quoted values are taken whole, including
    // spaces.
    static const QRegularExpression re(
        QStringLiteral(
            R"((["']?[A-Za-z_-]*(password|passwd|pwd|token|secret|authorization|api[_-]?key|cookie|session|answers?|email)[A-Za-z_-]*["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}\]]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &emailPattern()
{
    static const QRegularExpression re(
        QStringLiteral(R"([A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*\.[A-Za-z]{2,})"));
    return re;
}

const QRegularExpression &urlQueryPattern()
{
    static const QRegularExpression re(QStringLiteral(R"((\b[a-z][a-z0-9+.-]*://[^\s?#"']*)\?[^\s#"']*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace

QString Scrubber::scrub(const QString &text) const
{
    QString out = text;
    {
        std::lock_guard lock(m_mutex);
        // Registered secrets go first, before any pattern could cut through part of them and leave
        // the rest readable.
        for (const QString &secret : m_secrets)
            out.replace(secret, QLatin1String(filtered));
    }
    const QString f = QLatin1String(filtered);
    // JWTs are replaced before the bearer rule, so the token after "Bearer" is already filtered as
    // a whole.
    out.replace(jwtPattern(), f);
    out.replace(bearerPattern(), QStringLiteral("\\1 ") + f);
    out.replace(secretKeyPattern(), QStringLiteral("\\1") + f);
    out.replace(emailPattern(), f);
    out.replace(urlQueryPattern(), QStringLiteral("\\1?") + f);
    return out;
}

std::string Scrubber::scrub(const std::string &text) const
{
    return scrub(QString::fromStdString(text)).toStdString();
}

void Scrubber::scrubJson(nlohmann::ordered_json &value) const
{
    if (value.is_string()) {
        value = scrub(value.get<std::string>());
    } else if (value.is_array()) {
        for (auto &item : value)
            scrubJson(item);
    } else if (value.is_object()) {
        // Names from the code itself (symbols, ids) stay readable.
        static const std::set<std::string> codeKeys = {
            "instruction_addr", "function", "package", "event_id", "trace_id", "span_id",
            "parent_span_id"};
        nlohmann::ordered_json cleaned = nlohmann::ordered_json::object();
        for (auto &[key, item] : value.items()) {
            // String values under code keys stay readable. Non-string values under them are still
            // walked.
            if (!codeKeys.contains(key) || !item.is_string())
                scrubJson(item);
            // Keys are scrubbed as well, and the object is rebuilt in its original order. If two
            // keys scrub to the same text, the later value replaces the earlier one.
            cleaned[scrub(key)] = std::move(item);
        }
        value = std::move(cleaned);
    }
}

void Scrubber::addSecret(const QString &secret)
{
    // Strings shorter than six UTF-16 units are ignored, and so are duplicates. The mutex guards
    // the list against scrub() running on other threads.
    if (secret.size() < 6)
        return;
    std::lock_guard lock(m_mutex);
    if (!m_secrets.contains(secret))
        m_secrets.append(secret);
}
