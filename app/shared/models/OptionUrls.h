#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

// Picture addresses keyed by option text. Options are few, so a shared vector in reply order
// is both the cheapest copy and the cheapest lookup.
class OptionUrls
{
    Q_GADGET
    Q_PROPERTY(QStringList options READ options CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    using Entries = std::vector<std::pair<QString, QString>>;

    OptionUrls() = default;
    explicit OptionUrls(Entries entries);

    int count() const { return m_entries ? int(m_entries->size()) : 0; }
    bool isEmpty() const { return count() == 0; }
    QStringList options() const;
    const Entries &entries() const;

    // The picture for one option, or an empty string when it has none.
    Q_INVOKABLE QString urlFor(const QString &option) const;
    Q_INVOKABLE bool hasUrl(const QString &option) const;

    friend bool operator==(const OptionUrls &a, const OptionUrls &b) { return a.entries() == b.entries(); }

private:
    std::shared_ptr<const Entries> m_entries;
};
