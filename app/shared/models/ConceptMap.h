#pragma once
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

// Per-concept tallies as the server sent them: concept name to an undecoded value (expected
// {"correct": n, "total": n}), kept in the reply's key order, which is the order screens list
// them in. Shared and immutable, so copies are cheap.
class ConceptMap
{
    Q_GADGET
    Q_PROPERTY(QStringList concepts READ concepts CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    using Entries = std::vector<std::pair<QString, nlohmann::ordered_json>>;

    ConceptMap() = default;
    explicit ConceptMap(Entries entries);

    int count() const { return m_entries ? int(m_entries->size()) : 0; }
    bool isEmpty() const { return count() == 0; }
    QStringList concepts() const;
    const Entries &entries() const;
    // nullptr when the concept is not in the map.
    const nlohmann::ordered_json *value(const QString &name) const;

    // For views: the value at `index` as a QVariant (objects become QVariantMap).
    Q_INVOKABLE QVariant valueAt(int index) const;

    friend bool operator==(const ConceptMap &a, const ConceptMap &b) { return a.entries() == b.entries(); }

private:
    std::shared_ptr<const Entries> m_entries;
};
