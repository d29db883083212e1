/*
 * Keeps a global pointer to the most recently constructed scope for current(), and clears it only
 * when that same scope is destroyed.
 */
#include "core/data/DataScope.h"

namespace {
DataScope *s_current = nullptr;
}

DataScope::DataScope(QObject *parent) : QObject(parent)
{
    s_current = this;
}

DataScope::~DataScope()
{
    if (s_current == this)
        s_current = nullptr;
}

DataScope *DataScope::current()
{
    return s_current;
}

void DataScope::discardAll()
{
    // The table is emptied before the sources are discarded, so lookups made meanwhile create new
    // sources.
    const auto sources = std::exchange(m_sources, {});
    for (const auto &source : sources) {
        if (source) {
            source->discard();
            source->deleteLater();
        }
    }
    Q_EMIT discarded();
}
