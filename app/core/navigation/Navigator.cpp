/*
 * Holds the route stack as a vector of entries, each with a route, a completion object and an
 * optional back handler. Every change edits the vector first, then emits the view's signal and
 * stackChanged. Only after that does it emit gone on the completions of removed routes, which ends
 * the push() waits with the value given to pop() or an empty QVariant. Ids come from a counter
 * starting at 1, so 0 never names a route. The newest navigator is key().
 */
#include "core/navigation/Navigator.h"

#include "core/crash/CrashReporting.h"
#include "core/navigation/ScreenRegistry.h"

#include <QDebug>

#include <QCoro/QCoroSignal>

namespace {
Navigator *s_key = nullptr;
}

class RouteCompletion : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void gone(const QVariant &result);
};

Navigator::Navigator(QObject *parent) : QObject(parent)
{
    s_key = this;
    // Each screen shown is a performance transaction of its own.
    connect(this, &Navigator::stackChanged, this, [this] {
        const QString screen = currentScreen();
        if (screen != m_lastReportedScreen) {
            m_lastReportedScreen = screen;
            CrashReporting::screenShown(screen);
        }
    });
}

Navigator::~Navigator()
{
    if (s_key == this)
        s_key = nullptr;
    // Whoever still awaits a route learns that it is gone with the navigator.
    auto routes = std::move(m_routes);
    for (auto &entry : routes)
        finish(entry, {});
}

Navigator *Navigator::key()
{
    return s_key;
}

int Navigator::addRoute(const QString &screen, const QVariantMap &arguments, RouteKind::Kind kind)
{
    const int id = m_nextId++;
    // The new entry goes to the back of the vector, which is the top of the stack, with no back
    // handler yet.
    m_routes.push_back(Entry{Route{id, screen, arguments, kind}, std::make_shared<RouteCompletion>(), {}});
    return id;
}

void Navigator::finish(Entry &entry, const QVariant &result)
{
    // Keep the completion alive while its awaiter resumes.
    auto completion = std::move(entry.completion);
    if (completion)
        Q_EMIT completion->gone(result);
}

bool Navigator::isKnown(const QString &screen)
{
    if (ScreenRegistry::contains(screen))
        return true;
    qCritical("Navigator: no screen named \"%s\" in the screen table", qUtf8Printable(screen));
    return false;
}

QCoro::Task<QVariant> Navigator::push(QString screen, QVariantMap arguments, RouteKind::Kind kind)
{
    // An unknown screen completes at once with an empty QVariant and leaves the stack as it was.
    if (!isKnown(screen))
        co_return QVariant();
    const int id = addRoute(screen, arguments, kind);
    // The coroutine keeps its own reference, since the entry itself may be moved out of m_routes
    // before the route goes.
    std::shared_ptr<RouteCompletion> completion = m_routes.back().completion;
    Q_EMIT routePushed(id, screen, arguments, kind);
    Q_EMIT stackChanged();
    const auto result = co_await qCoro(completion.get(), &RouteCompletion::gone);
    co_return result;
}

void Navigator::open(const QString &screen, const QVariantMap &arguments, RouteKind::Kind kind)
{
    if (!isKnown(screen))
        return;
    const int id = addRoute(screen, arguments, kind);
    Q_EMIT routePushed(id, screen, arguments, kind);
    Q_EMIT stackChanged();
}

void Navigator::replace(const QString &screen, const QVariantMap &arguments, RouteKind::Kind kind)
{
    if (!isKnown(screen))
        return;
    if (m_routes.empty()) {
        // On an empty stack a replace becomes a stack reset, so the view gets stackReset rather
        // than routeReplaced.
        clearAndShow(screen, arguments, kind);
        return;
    }
    // The old top is taken out before the new route is added, so depth stays the same. Its awaiter
    // gets an empty result only after the view has been told.
    Entry old = std::move(m_routes.back());
    m_routes.pop_back();
    const int id = addRoute(screen, arguments, kind);
    Q_EMIT routeReplaced(id, screen, arguments, kind);
    Q_EMIT stackChanged();
    finish(old, {});
}

void Navigator::clearAndShow(const QString &screen, const QVariantMap &arguments, RouteKind::Kind kind)
{
    if (!isKnown(screen))
        return;
    auto old = std::move(m_routes);
    m_routes.clear();
    const int id = addRoute(screen, arguments, kind);
    Q_EMIT stackReset(id, screen, arguments, kind);
    Q_EMIT stackChanged();
    // Old routes are finished from the top down, the reverse of the order they were pushed.
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        finish(*it, {});
}

void Navigator::pop(const QVariant &result)
{
    // The first route is never popped: with one route or none, nothing happens and result is
    // dropped.
    if (m_routes.size() <= 1)
        return;
    Entry old = std::move(m_routes.back());
    m_routes.pop_back();
    Q_EMIT routesPopped(1, old.route.kind);
    Q_EMIT stackChanged();
    finish(old, result);
}

void Navigator::popUntilFirst()
{
    if (m_routes.size() <= 1)
        return;
    const int count = int(m_routes.size()) - 1;
    // The transition uses the top route's kind. For example, with 4 routes the count is 3 and the
    // kind is that of route 4.
    const RouteKind::Kind kind = m_routes.back().route.kind;
    // The removed entries are moved out before the erase, so their completions can be finished
    // after the signals have gone out.
    std::vector<Entry> removed(std::make_move_iterator(m_routes.begin() + 1),
                               std::make_move_iterator(m_routes.end()));
    m_routes.erase(m_routes.begin() + 1, m_routes.end());
    Q_EMIT routesPopped(count, kind);
    Q_EMIT stackChanged();
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        finish(*it, {});
}

void Navigator::showFirst()
{
    // Opens only on an empty stack, so calling it again adds no second first screen.
    if (m_routes.empty())
        open(ScreenRegistry::first(), {}, RouteKind::Standard);
}

QUrl Navigator::viewOf(const QString &screen) const
{
    return ScreenRegistry::view(screen);
}

void Navigator::back()
{
    if (m_routes.empty())
        return;
    // A handler that has been destroyed reads as null through QPointer, so the top route is popped
    // as usual.
    if (QObject *handler = m_routes.back().backHandler) {
        QMetaObject::invokeMethod(handler, "handleBack");
        return;
    }
    pop();
}

void Navigator::setBackHandler(int routeId, QObject *handler)
{
    for (auto &entry : m_routes) {
        if (entry.route.id == routeId)
            entry.backHandler = handler;
    }
}

QString Navigator::currentScreen() const
{
    return m_routes.empty() ? QString() : m_routes.back().route.screen;
}

int Navigator::currentRouteId() const
{
    // 0 for an empty stack, which no route id can equal since ids start at 1.
    return m_routes.empty() ? 0 : m_routes.back().route.id;
}

std::vector<Navigator::Route> Navigator::routes() const
{
    std::vector<Route> result;
    result.reserve(m_routes.size());
    for (const auto &entry : m_routes)
        result.push_back(entry.route);
    return result;
}

#include "Navigator.moc"
