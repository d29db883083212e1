/*
 * Keeps per-concept tallies as undecoded JSON in a shared vector and finds them by linear scan. A
 * value is converted to QVariant only when a view asks for it by index.
 */
#include "shared/models/ConceptMap.h"

#include <QVariantList>
#include <QVariantMap>

namespace {
// Converts recursively: integers become qlonglong or qulonglong, arrays QVariantList and objects
// QVariantMap, which sorts keys so nested key order is lost. null and other kinds give an invalid
// QVariant.
QVariant toVariant(const nlohmann::ordered_json &value)
{
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return qlonglong(value.get<Json::number_integer_t>());
    case Json::value_t::number_unsigned: return qulonglong(value.get<Json::number_unsigned_t>());
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::string: return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList list;
        for (const Json &element : value)
            list.append(toVariant(element));
        return list;
    }
    case Json::value_t::object: {
        QVariantMap map;
        for (const auto &[key, element] : value.get_ref<const Json::object_t &>())
            map.insert(QString::fromStdString(key), toVariant(element));
        return map;
    }
    default: return {};
    }
}
} // namespace

// Empty input is kept as nullptr, so empty maps allocate nothing.
ConceptMap::ConceptMap(Entries entries)
    : m_entries(entries.empty() ? nullptr : std::make_shared<const Entries>(std::move(entries)))
{
}

const ConceptMap::Entries &ConceptMap::entries() const
{
    static const Entries none;
    return m_entries ? *m_entries : none;
}

QStringList ConceptMap::concepts() const
{
    QStringList out;
    for (const auto &entry : entries())
        out.append(entry.first);
    return out;
}

const nlohmann::ordered_json *ConceptMap::value(const QString &name) const
{
    // If a name repeats, the first match wins; the pointer lives in shared storage and stays valid
    // while some ConceptMap holds it.
    for (const auto &[entry, tally] : entries()) {
        if (entry == name)
            return &tally;
    }
    return nullptr;
}

QVariant ConceptMap::valueAt(int index) const
{
    // A null m_entries gives a count of 0, so any index fails here before the dereference; with 3
    // entries, index 3 returns an invalid QVariant.
    if (index < 0 || index >= count())
        return {};
    return toVariant((*m_entries)[std::size_t(index)].second);
}
