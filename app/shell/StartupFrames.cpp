#include "shell/StartupFrames.h"

#include "core/navigation/Navigator.h"
#include "core/utils/StartupTrace.h"

#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <memory>

namespace {
// Shared between the GUI thread (routes) and the render thread (frames, with the threaded
// render loop). A route counts as drawn from the first frame synchronised after it was shown.
struct FrameMarks
{
    QMutex mutex;
    bool firstFrameSeen = false;
    QString shown;  // shown on the GUI thread, not yet synchronised
    QString synced; // synchronised, not yet swapped
};
} // namespace

namespace StartupFrames {

void watch(QQmlApplicationEngine &engine)
{
    if (!lcStartup().isDebugEnabled() || engine.rootObjects().isEmpty())
        return;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return;
    auto marks = std::make_shared<FrameMarks>();
    if (Navigator *navigator = Navigator::key()) {
        QObject::connect(navigator, &Navigator::stackChanged, window, [marks, navigator] {
            const QString screen = navigator->currentScreen();
            StartupTrace::mark(QStringLiteral("route ") + screen);
            QMutexLocker lock(&marks->mutex);
            marks->shown = screen;
        });
    }
    QObject::connect(window, &QQuickWindow::afterSynchronizing, window, [marks] {
        QMutexLocker lock(&marks->mutex);
        if (!marks->shown.isEmpty())
            marks->synced = std::exchange(marks->shown, QString());
    }, Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [marks] {
        QString phase;
        {
            QMutexLocker lock(&marks->mutex);
            if (!marks->firstFrameSeen) {
                marks->firstFrameSeen = true;
                phase = QStringLiteral("first frame");
            } else if (!marks->synced.isEmpty()) {
                phase = QStringLiteral("first frame of ") + std::exchange(marks->synced, QString());
            }
        }
        if (!phase.isEmpty())
            StartupTrace::mark(phase);
    }, Qt::DirectConnection);
}

} // namespace StartupFrames
