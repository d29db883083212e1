#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// How a route enters and leaves: the fade-through (start-up, sign-in, sign-out), the
// horizontal shared axis (moving within the signed-in app), or the standard page route.
namespace RouteKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Standard, FadeThrough, App };
Q_ENUM_NS(Kind)

inline constexpr int forwardMs = 300;
inline constexpr int reverseMs = 250;
} // namespace RouteKind
