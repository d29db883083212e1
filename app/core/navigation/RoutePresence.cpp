/*
 * Searches key()'s routes for the id. 0 counts as present, and with no navigator any other id
 * counts as gone.
 */
#include "core/navigation/RoutePresence.h"

#include "core/navigation/Navigator.h"

bool RoutePresence::isPresent(int routeId)
{
    if (routeId == 0)
        return true;
    const Navigator *navigator = Navigator::key();
    if (!navigator)
        return false;
    for (const auto &route : navigator->routes()) {
        if (route.id == routeId)
            return true;
    }
    return false;
}
