/*
 * Keeps one process-wide table from screen name to view URL, plus the name of the first screen;
 * add() and setFirst() fill them at start and the other calls only read them.
 */
#include "core/navigation/ScreenRegistry.h"

#include <QHash>

namespace {
// Built on first call, so add() works whatever the start-up order; adding a name again replaces
// its view.
QHash<QString, QUrl> &table()
{
    static QHash<QString, QUrl> screens;
    return screens;
}
QString &firstScreen()
{
    static QString screen;
    return screen;
}
} // namespace

void ScreenRegistry::setFirst(const QString &screen)
{
    firstScreen() = screen;
}

QString ScreenRegistry::first()
{
    return firstScreen();
}

void ScreenRegistry::add(const QString &screen, const QUrl &view)
{
    table().insert(screen, view);
}

bool ScreenRegistry::contains(const QString &screen)
{
    return table().contains(screen);
}

QUrl ScreenRegistry::view(const QString &screen)
{
    return table().value(screen);
}
