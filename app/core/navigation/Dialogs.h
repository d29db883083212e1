#pragma once
#include "core/navigation/DialogRequest.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>
#include <optional>

class DialogCompletion;

// Dialogs and bottom sheets, asked for from C++ and awaited, like MessageBars. One shows at a
// time; later asks wait their turn. The root view draws the current one (DialogHost) as a dialog
// on wide windows and a bottom sheet on narrow ones; tests answer without QML.
class Dialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(DialogRequest request READ request NOTIFY currentChanged)

public:
    explicit Dialogs(QObject *parent = nullptr);
    ~Dialogs() override;

    // The dialogs of the root view, or nullptr while there is none.
    static Dialogs *key();
    // Asks through key(); without one the answer is nothing.
    static QCoro::Task<std::optional<bool>> askKey(DialogRequest request);

    QCoro::Task<std::optional<bool>> ask(DialogRequest request);

    bool showing() const { return !m_queue.empty(); }
    DialogRequest request() const { return showing() ? m_queue.front().request : DialogRequest(); }

    // The current dialog's answer; it closes and the next one (if any) shows.
    Q_INVOKABLE void answer(bool value);
    // Closed without an answer.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void currentChanged();

private:
    struct Pending
    {
        DialogRequest request;
        std::shared_ptr<DialogCompletion> completion;
    };
    void close(std::optional<bool> value);

    std::deque<Pending> m_queue;
};
