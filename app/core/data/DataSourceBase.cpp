/*
 * Manages reloads for a cached value. Watchers and invalidate() start fetches, and each fetch gets
 * a new generation number. Only the latest generation may store a value or failure; discard()
 * bumps it so in-flight results are dropped.
 */
#include "core/data/DataSourceBase.h"

#include "core/network/ErrorText.h"

#include "core/crash/FireAndForget.h"

#include <QCoro/QCoroSignal>
#include <QPointer>

DataSourceBase::DataSourceBase(QObject *parent) : QObject(parent) {}

void DataSourceBase::watch(QObject *watcher)
{
    if (!watcher || m_watchers.contains(watcher))
        return;
    m_watchers.insert(watcher);
    connect(watcher, &QObject::destroyed, this, [this, watcher] { m_watchers.remove(watcher); });
    // A stale source reloads as soon as someone watches it.
    if (m_stale && !m_loading)
        reload();
}

void DataSourceBase::unwatch(QObject *watcher)
{
    if (m_watchers.remove(watcher))
        disconnect(watcher, &QObject::destroyed, this, nullptr);
}

void DataSourceBase::invalidate()
{
    m_stale = true;
    // Without watchers, the source only marks itself stale and fetches on the next watch.
    if (!m_watchers.isEmpty())
        reload();
}

void DataSourceBase::reload()
{
    fireAndForget(refresh(), "data source reload");
}

QCoro::Task<> DataSourceBase::refresh()
{
    // A discarded source never fetches again.
    if (m_discarded)
        co_return;
    // A newer fetch supersedes a running one: only the latest generation may store its result.
    const int generation = ++m_generation;
    m_stale = false;
    ++m_fetchCount;
    m_loading = true;
    Q_EMIT changed();
    co_await fetchValue(generation);
}

void DataSourceBase::setValueDone(int generation)
{
    if (!isCurrent(generation))
        return;
    m_loading = false;
    m_hasValue = true;
    m_failure = nullptr;
    m_errorText.clear();
    Q_EMIT changed();
    Q_EMIT fetchEnded();
}

void DataSourceBase::setFailureDone(int generation, std::exception_ptr failure)
{
    if (!isCurrent(generation))
        return;
    m_loading = false;
    m_failure = failure;
    m_errorText = ErrorText::textForm(failure);
    Q_EMIT changed();
    Q_EMIT fetchEnded();
}

void DataSourceBase::discard()
{
    m_discarded = true;
    // Bumping the generation makes any in-flight fetch fail isCurrent, so its late result is
    // dropped.
    ++m_generation;
    m_loading = false;
}
