#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The base of every screen's controller: the route it serves (set by its page), that route's
// arguments, the busy flag and the failure text a screen shows, and the one answer to "is my
// screen still shown?" that every coroutine asks after each await.
class ScreenController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of screen controllers")
    Q_PROPERTY(int routeId READ routeId WRITE setRouteId NOTIFY routeIdChanged)
    Q_PROPERTY(QVariantMap arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // Empty while there is no failure to show.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The route is the top of the stack: keys meant for this screen act only then.
    Q_PROPERTY(bool onTop READ onTop NOTIFY onTopChanged)

public:
    explicit ScreenController(QObject *parent = nullptr);

    int routeId() const { return m_routeId; }
    void setRouteId(int routeId);
    // The arguments the route was opened with (or, without a route, those set directly).
    QVariantMap arguments() const;
    void setArguments(const QVariantMap &arguments);
    QVariant argument(const QString &name) const { return arguments().value(name); }

    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // Whether this controller's route is still on the navigator's stack. A page (and its
    // controller) outlives its route by the exit transition, so this, not only being alive,
    // decides whether anything may be shown after an await. No route (0) counts as shown.
    bool isShown() const;
    bool onTop() const;
    // The app bar's back arrow: the navigator's back action.
    Q_INVOKABLE void goBack();

    // Taken before an await; after it, `if (!shown()) co_return;` before touching anything.
    class ShownGuard
    {
    public:
        explicit ShownGuard(const ScreenController *controller) : m_controller(controller) {}
        bool operator()() const { return m_controller && m_controller->isShown(); }
        // Alive, shown or not (for work that must finish even after the screen went).
        bool alive() const { return !m_controller.isNull(); }

    private:
        QPointer<const ScreenController> m_controller;
    };
    ShownGuard shownGuard() const { return ShownGuard(this); }

Q_SIGNALS:
    void routeIdChanged();
    void argumentsChanged();
    void busyChanged();
    void errorChanged();
    void onTopChanged();

protected:
    void setBusy(bool busy);
    void setError(const QString &error);

private:
    int m_routeId = 0;
    QVariantMap m_arguments;
    bool m_busy = false;
    QString m_error;
    QMetaObject::Connection m_stackWatch;
};
