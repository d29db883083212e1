#include "core/utils/TimerService.h"

namespace {
TimerService::TickSourceFactory &tickSourceFactory()
{
    static TimerService::TickSourceFactory factory;
    return factory;
}
} // namespace

SecondTimer::SecondTimer()
{
    m_timer.setInterval(1000);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TickSource::ticked);
}

TimerService::TimerService(int totalSeconds, std::function<void(int)> onTick, std::function<void()> onComplete)
    : m_totalSeconds(totalSeconds), m_onTick(std::move(onTick)), m_onComplete(std::move(onComplete))
{
}

TimerService::~TimerService() = default;

void TimerService::setTickSourceFactory(TickSourceFactory factory)
{
    tickSourceFactory() = std::move(factory);
}

void TimerService::start()
{
    if (isRunning())
        return;
    const auto &factory = tickSourceFactory();
    m_timer = factory ? factory() : std::make_unique<SecondTimer>();
    QObject::connect(m_timer.get(), &TickSource::ticked, m_timer.get(), [this] { tick(); });
    m_timer->start();
    if (m_onTick)
        m_onTick(m_totalSeconds);
}

void TimerService::stop()
{
    if (!m_timer)
        return;
    m_timer->stop();
    // No tick of a stopped source reaches this service, even one already on its way; the source
    // itself goes later, as this may run inside its own signal.
    QObject::disconnect(m_timer.get(), nullptr, m_timer.get(), nullptr);
    m_timer.release()->deleteLater();
}

void TimerService::tick()
{
    ++m_elapsedSeconds;
    const int left = m_totalSeconds - m_elapsedSeconds;
    if (left > 0) {
        if (m_onTick)
            m_onTick(left);
        return;
    }
    stop();
    // Last: onComplete may lead to this service's owner going away.
    if (m_onComplete)
        m_onComplete();
}
