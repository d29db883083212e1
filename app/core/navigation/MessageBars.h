#pragma once
#include <QColor>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>

class BarCompletion;

// The floating message bars of the app, asked for from C++. Bars queue: each shows for its
// duration (or until dismissed) and then the next one comes. The root view draws the current
// bar (MessageBarHost); tests read and dismiss it without QML.
class MessageBars : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showing READ showing NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(Tone tone READ tone NOTIFY currentChanged)
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY currentChanged)

public:
    enum Tone { Neutral, Error, Success, Warning };
    Q_ENUM(Tone)
    static constexpr int defaultDurationMs = 4000;

    explicit MessageBars(QObject *parent = nullptr);
    ~MessageBars() override;

    // The bars of the root view, or nullptr while there is none.
    static MessageBars *key();
    // Shows text through key() if there is one; does nothing otherwise.
    static void post(const QString &text, Tone tone = Neutral, int durationMs = defaultDurationMs);

    // Queues a bar; completes once it has been shown and has gone.
    QCoro::Task<> show(QString text, Tone tone = Neutral, int durationMs = defaultDurationMs);
    Q_INVOKABLE void enqueue(const QString &text, MessageBars::Tone tone = Neutral,
                             int durationMs = defaultDurationMs);
    // Takes the current bar away now (the next one follows).
    Q_INVOKABLE void dismiss();

    bool showing() const { return !m_queue.empty(); }
    QString text() const { return showing() ? m_queue.front().text : QString(); }
    Tone tone() const { return showing() ? m_queue.front().tone : Neutral; }
    // Red for errors, green for successes, amber for warnings; invalid for neutral bars (the view picks the theme's).
    QColor toneColor() const;
    // Bars waiting behind the current one.
    int pending() const { return showing() ? int(m_queue.size()) - 1 : 0; }

Q_SIGNALS:
    void currentChanged();
    // Each bar as it comes on screen.
    void shown(const QString &text, MessageBars::Tone tone);

private:
    struct Bar
    {
        QString text;
        Tone tone;
        int durationMs;
        std::shared_ptr<BarCompletion> completion;
    };
    std::shared_ptr<BarCompletion> add(const QString &text, Tone tone, int durationMs);
    void present();

    std::deque<Bar> m_queue;
    QTimer m_timer;
};
