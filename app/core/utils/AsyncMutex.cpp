/*
 * Implements the coroutine lock. lock() takes a free lock at once; otherwise it queues a private
 * waiter and suspends on its ready signal. unlock() either frees the lock or wakes the oldest
 * waiter, and the lock stays held across that handover.
 */
#include "core/utils/AsyncMutex.h"

#include <QCoro/QCoroSignal>

class AsyncMutexWaiter : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void ready();
};

QCoro::Task<> AsyncMutex::lock()
{
    if (!m_locked) {
        m_locked = true;
        co_return;
    }
    auto waiter = std::make_shared<AsyncMutexWaiter>();
    m_waiters.push_back(waiter);
    co_await qCoro(waiter.get(), &AsyncMutexWaiter::ready);
    // Ownership was handed over by unlock(): m_locked stayed true.
}

void AsyncMutex::unlock()
{
    if (m_waiters.empty()) {
        m_locked = false;
        return;
    }
    auto next = m_waiters.front();
    m_waiters.pop_front();
    Q_EMIT next->ready();
}

QCoro::Task<AsyncMutex::Guard> AsyncMutex::scopedLock()
{
    co_await lock();
    co_return Guard(*this);
}

#include "AsyncMutex.moc"
