/*
 * Implements option-to-picture lookup as linear scans over a shared vector that is null when
 * empty.
 */
#include "shared/models/OptionUrls.h"

OptionUrls::OptionUrls(Entries entries)
    : m_entries(entries.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries)))
{
}

const OptionUrls::Entries &OptionUrls::entries() const
{
    static const Entries none;
    return m_entries ? *m_entries : none;
}

QStringList OptionUrls::options() const
{
    QStringList out;
    for (const auto &entry : entries())
        out.append(entry.first);
    return out;
}

QString OptionUrls::urlFor(const QString &option) const
{
    for (const auto &[name, url] : entries()) {
        if (name == option)
            return url;
    }
    // An empty result cannot tell a missing option from one mapped to an empty address, which
    // hasUrl does tell apart. A repeated option returns its first address.
    return {};
}

bool OptionUrls::hasUrl(const QString &option) const
{
    for (const auto &entry : entries()) {
        if (entry.first == option)
            return true;
    }
    return false;
}
