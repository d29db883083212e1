/*
 * Queues bars whose front is the one shown. add() appends a bar with its own completion object.
 * When the front bar's duration is up, the single-shot timer started by present() calls dismiss(),
 * which pops it, presents the next bar and emits gone to end show()'s wait. post() and enqueue()
 * queue a bar without waiting. The newest instance is key(), and destruction emits gone for each
 * bar still queued.
 */
#include "core/navigation/MessageBars.h"

#include "core/theme/AppTheme.h"

#include <QCoro/QCoroSignal>

namespace {
MessageBars *s_key = nullptr;
}

class BarCompletion : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void gone();
};

MessageBars::MessageBars(QObject *parent) : QObject(parent)
{
    s_key = this;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MessageBars::dismiss);
}

MessageBars::~MessageBars()
{
    if (s_key == this)
        s_key = nullptr;
    auto queue = std::move(m_queue);
    for (auto &bar : queue)
        Q_EMIT bar.completion->gone();
}

MessageBars *MessageBars::key()
{
    return s_key;
}

void MessageBars::post(const QString &text, Tone tone, int durationMs)
{
    if (s_key)
        s_key->enqueue(text, tone, durationMs);
}

std::shared_ptr<BarCompletion> MessageBars::add(const QString &text, Tone tone, int durationMs)
{
    m_queue.push_back(Bar{text, tone, durationMs, std::make_shared<BarCompletion>()});
    auto completion = m_queue.back().completion;
    // Only a bar arriving at an empty queue shows at once; the others are presented by dismiss()
    // in turn.
    if (m_queue.size() == 1)
        present();
    return completion;
}

QCoro::Task<> MessageBars::show(QString text, Tone tone, int durationMs)
{
    auto completion = add(text, tone, durationMs);
    co_await qCoro(completion.get(), &BarCompletion::gone);
}

void MessageBars::enqueue(const QString &text, Tone tone, int durationMs)
{
    add(text, tone, durationMs);
}

void MessageBars::present()
{
    const Bar &bar = m_queue.front();
    m_timer.start(bar.durationMs);
    Q_EMIT currentChanged();
    Q_EMIT shown(bar.text, bar.tone);
}

void MessageBars::dismiss()
{
    if (m_queue.empty())
        return;
    // Stopping here means a countdown left from a bar dismissed early cannot fire once the queue
    // is empty; when a bar follows, present() restarts the timer with that bar's duration.
    m_timer.stop();
    Bar gone = std::move(m_queue.front());
    m_queue.pop_front();
    if (!m_queue.empty())
        present();
    else
        Q_EMIT currentChanged();
    Q_EMIT gone.completion->gone();
}

QColor MessageBars::toneColor() const
{
    switch (tone()) {
    case Error: return AppTheme::error();
    case Success: return AppTheme::success();
    case Warning: return AppTheme::warning();
    case Neutral: break;
    }
    return {};
}

#include "MessageBars.moc"
