#include "shell/AppIdentity.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

void AppIdentity::apply()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/shell/icon/kestrova-%1.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    QGuiApplication::setWindowIcon(icon);
    // Matches kestrova.desktop, so a Wayland shell shows that entry's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrova"));
}
