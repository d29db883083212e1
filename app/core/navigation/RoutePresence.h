#pragma once

// Whether a route is still on the navigator's stack. A screen's QML page (and its controller)
// outlives its route by the length of the exit transition, so controllers ask this, not only
// whether they still exist, before they show anything after an await.
namespace RoutePresence {
// routeId 0 (not set, e.g. a controller made by a test without a route) counts as present.
bool isPresent(int routeId);
} // namespace RoutePresence
