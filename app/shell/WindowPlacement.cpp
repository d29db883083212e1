/*
 * place computes a frame centred in a given area. firstGeometry feeds it the primary screen's free
 * area, or returns the preferred size at the origin when there is no screen.
 */
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

QRect WindowPlacement::place(QSize preferred, QSize minimum, const QRect &available)
{
    const auto side = [](int wanted, int least, int room) {
        // The minimum wins over the 90 % cap. For example, preferred 1400, minimum 800 and room
        // 1000 give min(1400, 900) = 900, then max(800, 900) = 900.
        return std::max(least, std::min(wanted, room * 9 / 10));
    };
    const QSize size(side(preferred.width(), minimum.width(), available.width()),
                     side(preferred.height(), minimum.height(), available.height()));
    QRect frame(QPoint(), size);
    frame.moveCenter(available.center());
    // A screen smaller than the minimum: keep the title bar on it.
    frame.moveTopLeft({std::max(frame.left(), available.left()), std::max(frame.top(), available.top())});
    return frame;
}

QRect WindowPlacement::firstGeometry(QSize preferred, QSize minimum)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(QPoint(), preferred);
    return place(preferred, minimum, screen->availableGeometry());
}
