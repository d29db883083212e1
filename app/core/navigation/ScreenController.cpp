/*
 * Ties a screen's controller to a route by id. Its arguments come from that route while the
 * navigator holds it, and from those set directly otherwise. onTop is re-signalled on each
 * stackChanged of the navigator present when the id was set. Busy and error state signal only on a
 * real change.
 */
#include "core/navigation/ScreenController.h"

#include "core/navigation/Navigator.h"
#include "core/navigation/RoutePresence.h"

ScreenController::ScreenController(QObject *parent) : QObject(parent) {}

void ScreenController::setRouteId(int routeId)
{
    if (routeId == m_routeId)
        return;
    m_routeId = routeId;
    // The previous watch is dropped first, so a change of id leaves at most one connection; with
    // no navigator, none is made.
    disconnect(m_stackWatch);
    if (Navigator *navigator = Navigator::key())
        m_stackWatch = connect(navigator, &Navigator::stackChanged, this, &ScreenController::onTopChanged);
    Q_EMIT routeIdChanged();
    // Arguments and onTop are both derived from the id, so each is signalled when it changes.
    Q_EMIT argumentsChanged();
    Q_EMIT onTopChanged();
}

QVariantMap ScreenController::arguments() const
{
    if (m_routeId != 0) {
        if (const Navigator *navigator = Navigator::key()) {
            for (const auto &route : navigator->routes()) {
                if (route.id == m_routeId)
                    return route.arguments;
            }
        }
    }
    // Reached when the id is 0, when there is no navigator, or when the route is no longer on the
    // stack.
    return m_arguments;
}

void ScreenController::setArguments(const QVariantMap &arguments)
{
    if (arguments == m_arguments)
        return;
    m_arguments = arguments;
    Q_EMIT argumentsChanged();
}

bool ScreenController::isShown() const
{
    return RoutePresence::isPresent(m_routeId);
}

bool ScreenController::onTop() const
{
    const Navigator *navigator = Navigator::key();
    return navigator && m_routeId != 0 && navigator->currentRouteId() == m_routeId;
}

void ScreenController::goBack()
{
    if (Navigator *navigator = Navigator::key())
        navigator->back();
}

void ScreenController::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void ScreenController::setError(const QString &error)
{
    if (error == m_error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}
