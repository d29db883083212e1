#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <deque>
#include <memory>

class AsyncMutexWaiter;

// A first-in-first-out lock for coroutines on one thread: lock() completes when every earlier
// holder has unlocked. Used where operations must not interleave across co_await points.
class AsyncMutex
{
public:
    QCoro::Task<> lock();
    void unlock();

    // Holds the lock for a scope; unlocks on destruction (also when an exception leaves it).
    class Guard
    {
    public:
        explicit Guard(AsyncMutex &mutex) : m_mutex(&mutex) {}
        Guard(Guard &&other) noexcept : m_mutex(std::exchange(other.m_mutex, nullptr)) {}
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;
        Guard &operator=(Guard &&) = delete;
        ~Guard() { if (m_mutex) m_mutex->unlock(); }
    private:
        AsyncMutex *m_mutex;
    };
    QCoro::Task<Guard> scopedLock();

private:
    bool m_locked = false;
    std::deque<std::shared_ptr<AsyncMutexWaiter>> m_waiters;
};
