#pragma once
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>
#include <memory>

// Loads a QML component (a screen, a widget or the whole root view) in a real window and lets a
// test find items by objectName, click them, type, read texts and save screenshots.
// Each harness has its own engine, so singletons (the theme) start afresh: set KESTROVA_THEME
// before constructing one to pick light or dark.
class QuickHarness
{
public:
    QuickHarness();
    ~QuickHarness();

    // A file of the Kestrova module, e.g. "shell/InitialScreen.qml", shown in a window of the
    // given size. An ApplicationWindow root is used as the window itself.
    bool load(const QString &modulePath, const QVariantMap &properties = {}, QSize size = {1000, 700});
    bool loadInline(const QByteArray &qml, QSize size = {1000, 700});

    QQmlEngine &engine() { return *m_engine; }
    QQuickWindow *window() const { return m_window; }
    QObject *root() const { return m_root; }
    QString error() const { return m_error; }

    QQuickItem *find(const QString &objectName) const;
    // Whether an item of that name is on screen (views repeat names: any shown one counts).
    bool shown(const QString &objectName) const;
    // Every shown item of that name and their texts, in depth-first order.
    QList<QQuickItem *> findAllShown(const QString &objectName) const;
    QStringList shownTexts(const QString &objectName) const;
    QString text(const QString &objectName) const;
    bool click(const QString &objectName);
    void type(const QString &text);
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void resize(QSize size);

    // Waits for a frame and saves the window as <KESTROVA_SCREENSHOT_DIR>/<name>.png.
    QString screenshot(const QString &name);
    QImage grab();

    // Renders a frame and waits until it has been drawn, so everything queued before it
    // (polish, layout, deferred bindings) has happened.
    bool waitForFrame(int timeoutMs = 2000);
    static bool waitForFrame(QQuickWindow *window, int timeoutMs = 2000);
    // Waits until the root view's route stack has ended its transition and no animation of a
    // fixed length (entrances, gauges, the strip's scroll) runs in the window; endless ones
    // (spinners, shimmer) and Behaviors are not counted.
    bool waitUntilSettled(int timeoutMs = 5000);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QQuickWindow *m_window = nullptr;
    QObject *m_root = nullptr;
    QString m_error;
};
