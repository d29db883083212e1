#pragma once
#include "core/utils/TimerService.h"

#include <QPointer>

// A tick source the test drives: no real second passes in a test.
class ManualTicks final : public TickSource
{
public:
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void tick() { Q_EMIT ticked(); }

    // Every new TimerService ticks through the newest of these.
    static QPointer<ManualTicks> &latest()
    {
        static QPointer<ManualTicks> ticks;
        return ticks;
    }
    static void install()
    {
        TimerService::setTickSourceFactory([] {
            auto ticks = std::make_unique<ManualTicks>();
            latest() = ticks.get();
            return std::unique_ptr<TickSource>(std::move(ticks));
        });
    }

private:
    bool m_active = false;
};
