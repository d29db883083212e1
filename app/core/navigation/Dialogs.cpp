/*
 * Keeps a queue of dialog requests whose front is the one shown. ask() appends a request with its
 * own completion object and waits for that object's closed signal. close() pops the front, stores
 * the answer on the completion and emits closed, which ends that wait. The newest Dialogs is what
 * key() returns, and destruction ends every wait with no answer.
 */
#include "core/navigation/Dialogs.h"

#include <QCoro/QCoroSignal>

namespace {
Dialogs *s_key = nullptr;
}

class DialogCompletion : public QObject
{
    Q_OBJECT
public:
    std::optional<bool> value;
Q_SIGNALS:
    void closed();
};

Dialogs::Dialogs(QObject *parent) : QObject(parent)
{
    s_key = this;
}

Dialogs::~Dialogs()
{
    if (s_key == this)
        s_key = nullptr;
    // Whoever still waits learns that nothing was answered.
    auto queue = std::move(m_queue);
    for (auto &pending : queue)
        Q_EMIT pending.completion->closed();
}

Dialogs *Dialogs::key()
{
    return s_key;
}

QCoro::Task<std::optional<bool>> Dialogs::askKey(DialogRequest request)
{
    if (!s_key)
        co_return std::nullopt;
    co_return co_await s_key->ask(std::move(request));
}

QCoro::Task<std::optional<bool>> Dialogs::ask(DialogRequest request)
{
    auto completion = std::make_shared<DialogCompletion>();
    m_queue.push_back(Pending{std::move(request), completion});
    // Only a request that finds the queue empty changes what is shown; later ones wait behind it.
    if (m_queue.size() == 1)
        Q_EMIT currentChanged();
    co_await qCoro(completion.get(), &DialogCompletion::closed);
    co_return completion->value;
}

void Dialogs::answer(bool value)
{
    close(value);
}

void Dialogs::dismiss()
{
    close(std::nullopt);
}

void Dialogs::close(std::optional<bool> value)
{
    if (m_queue.empty())
        return;
    // The front leaves the queue and currentChanged goes out before closed is emitted, so the view
    // and queue are already updated when the awaiter learns the answer.
    Pending done = std::move(m_queue.front());
    m_queue.pop_front();
    Q_EMIT currentChanged();
    done.completion->value = value;
    Q_EMIT done.completion->closed();
}

#include "Dialogs.moc"
