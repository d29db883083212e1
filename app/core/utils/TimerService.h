#pragma once
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

// Something that ticks once a second while started. The app uses a real one-second timer;
// tests drive a source of their own so no test waits for real seconds.
class TickSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    void ticked();
};

class SecondTimer final : public TickSource
{
public:
    SecondTimer();
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// The attempt's countdown: onTick(totalSeconds) on start, then onTick(left) once a second while
// anything is left; at zero it stops itself and calls onComplete once instead of onTick(0).
// The elapsed count belongs to the service, so a restart goes on from where it stopped.
class TimerService
{
public:
    using TickSourceFactory = std::function<std::unique_ptr<TickSource>()>;

    TimerService(int totalSeconds, std::function<void(int)> onTick, std::function<void()> onComplete);
    ~TimerService();
    TimerService(const TimerService &) = delete;
    TimerService &operator=(const TimerService &) = delete;

    // Does nothing while running; otherwise starts ticking and reports totalSeconds at once.
    void start();
    // Harmless when stopped.
    void stop();
    bool isRunning() const { return m_timer && m_timer->isActive(); }
    int totalSeconds() const { return m_totalSeconds; }
    int elapsedSeconds() const { return m_elapsedSeconds; }

    // Where every new service gets its ticks (a real one-second timer unless a test sets its
    // own); an empty factory restores the real one.
    static void setTickSourceFactory(TickSourceFactory factory);

private:
    void tick();

    int m_totalSeconds;
    std::function<void(int)> m_onTick;
    std::function<void()> m_onComplete;
    std::unique_ptr<TickSource> m_timer;
    int m_elapsedSeconds = 0;
};
