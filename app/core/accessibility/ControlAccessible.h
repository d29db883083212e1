#pragma once
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>
#include <QWindow>

// The accessibility interface of the app's buttons (every Qt Quick Controls button: our
// PrimaryButton, icon buttons, tiles, pills). Qt 6.4's own interface for items reports a
// disabled button as enabled and has no busy state, so assistive technology was told a busy,
// greyed "Sign In" could be pressed. This one reads the button's real state.
//
// Only public API and QObject properties are used (no Qt Quick headers), so it lives with the
// rest of the logic and works the same on Windows.
class ControlAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit ControlAccessible(QObject *control);

    // Puts the factory in front of Qt Quick's; safe to call more than once.
    static void install();

    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QWindow *window() const override;
    QRect rect() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QObject *attached() const;
    QVariant attachedValue(const char *name) const;
    QObject *parentItem(const QObject *item) const;

    mutable QPointer<QObject> m_attached;
};
