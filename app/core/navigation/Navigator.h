#pragma once
#include "core/navigation/RouteKind.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class RouteCompletion;

// The app's single navigator (navigatorKey): the route stack as a C++ mirror of screen names and
// arguments. The QML RouteStack follows its signals and plays the transitions; tests drive it
// without QML.
class Navigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int depth READ depth NOTIFY stackChanged)
    Q_PROPERTY(QString currentScreen READ currentScreen NOTIFY stackChanged)
    Q_PROPERTY(int currentRouteId READ currentRouteId NOTIFY stackChanged)

public:
    struct Route
    {
        int id;
        QString screen;
        QVariantMap arguments;
        RouteKind::Kind kind;
    };

    explicit Navigator(QObject *parent = nullptr);
    ~Navigator() override;

    // navigatorKey: the navigator of the root view, or nullptr while there is none.
    static Navigator *key();

    // Completes, with the value given to pop(), when the pushed route is gone (popped, replaced
    // or cleared away).
    QCoro::Task<QVariant> push(QString screen, QVariantMap arguments = {},
                               RouteKind::Kind kind = RouteKind::App);
    Q_INVOKABLE void open(const QString &screen, const QVariantMap &arguments = {},
                          RouteKind::Kind kind = RouteKind::App);
    Q_INVOKABLE void replace(const QString &screen, const QVariantMap &arguments = {},
                             RouteKind::Kind kind = RouteKind::App);
    // Removes every route, then shows this one.
    Q_INVOKABLE void clearAndShow(const QString &screen, const QVariantMap &arguments = {},
                                  RouteKind::Kind kind = RouteKind::Standard);
    Q_INVOKABLE void pop(const QVariant &result = {});
    Q_INVOKABLE void popUntilFirst();
    // Opens the screen table's first screen (the root view, once).
    Q_INVOKABLE void showFirst();
    // The view of a screen of the table, for the route stack.
    Q_INVOKABLE QUrl viewOf(const QString &screen) const;

    // The back action (Escape, mouse back, Alt+Left). A route with a back handler decides itself;
    // otherwise the top route is popped. The first route is never popped by it.
    Q_INVOKABLE void back();
    // handler gets handleBack() invoked instead of a pop while it lives and its route is on top.
    Q_INVOKABLE void setBackHandler(int routeId, QObject *handler);

    int depth() const { return int(m_routes.size()); }
    QString currentScreen() const;
    int currentRouteId() const;
    std::vector<Route> routes() const;

Q_SIGNALS:
    // For the view: each change of the stack, with the kind of transition to play.
    void routePushed(int routeId, const QString &screen, const QVariantMap &arguments, int kind);
    void routeReplaced(int routeId, const QString &screen, const QVariantMap &arguments, int kind);
    void stackReset(int routeId, const QString &screen, const QVariantMap &arguments, int kind);
    void routesPopped(int count, int kind);
    void stackChanged();

private:
    struct Entry
    {
        Route route;
        std::shared_ptr<RouteCompletion> completion;
        QPointer<QObject> backHandler;
    };
    int addRoute(const QString &screen, const QVariantMap &arguments, RouteKind::Kind kind);
    // A name outside the screen table is a programming error: said loudly, the stack unchanged.
    static bool isKnown(const QString &screen);
    void finish(Entry &entry, const QVariant &result);

    std::vector<Entry> m_routes;
    int m_nextId = 1;
    QString m_lastReportedScreen;
};
