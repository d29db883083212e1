#include "shell/AppIdentity.h"

#include "shell/SizedIconEngine.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>

void AppIdentity::apply()
{
    // Every size, so each platform picks a sharp one; none is decoded before it is asked for.
    QList<SizedIconEngine::File> files;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/shell/icon/kestrova-%1.png").arg(size);
        if (QFile::exists(file))
            files.append({size, file});
    }
    QGuiApplication::setWindowIcon(QIcon(new SizedIconEngine(std::move(files))));
    // Matches kestrova.desktop, so a Wayland shell shows that entry's icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("kestrova"));
}
