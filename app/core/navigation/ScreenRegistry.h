#pragma once
#include <QString>
#include <QUrl>

// Where the navigator finds each screen's view: filled once at start by the app's screen table,
// so the navigation layer itself names no screen and knows no feature folder.
namespace ScreenRegistry {
void add(const QString &screen, const QUrl &view);
bool contains(const QString &screen);
// Invalid for a name that was never added.
QUrl view(const QString &screen);
// The screen the root view opens first.
void setFirst(const QString &screen);
QString first();
} // namespace ScreenRegistry
