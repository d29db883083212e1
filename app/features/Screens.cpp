/*
 * Maps each screen name to the QML file that renders it and names the screen shown first. Every
 * path is relative to the QML module's resource root, and view() adds that root. registerAll()
 * must run before the navigator looks up any screen, since this is where every view gets its name.
 */
#include "features/Screens.h"

#include "core/navigation/ScreenRegistry.h"

#include <QUrl>

namespace {
// Views are files of the QML module Kestrova.
QUrl view(const char *modulePath)
{
    // Latin-1 is enough because every path passed in is plain ASCII.
    return QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/") + QString::fromLatin1(modulePath));
}
} // namespace

void Screens::registerAll()
{
    ScreenRegistry::add(initial, view("shell/InitialScreen.qml"));
    ScreenRegistry::add(login, view("features/auth/LoginScreen.qml"));
    ScreenRegistry::add(teacherRedirect, view("features/auth/TeacherRedirectScreen.qml"));
    ScreenRegistry::add(changePassword, view("features/auth/ChangePasswordScreen.qml"));
    ScreenRegistry::add(studentDashboard, view("features/student/dashboard/StudentDashboardScreen.qml"));
    ScreenRegistry::add(studentResultDetail, view("features/student/resultdetail/StudentResultDetailScreen.qml"));
    // The attempt and its result (features/student/attempt).
    ScreenRegistry::add(attemptAssignment, view("features/student/attempt/AttemptAssignmentScreen.qml"));
    ScreenRegistry::add(result, view("features/student/attempt/ResultScreen.qml"));

    // Progress (features/student/progress).
    ScreenRegistry::add(studentProgress, view("features/student/progress/StudentProgressScreen.qml"));

    // Practice (features/student/practice).
    ScreenRegistry::add(practiceAttempt, view("features/student/practice/PracticeAttemptScreen.qml"));
    ScreenRegistry::add(practiceResult, view("features/student/practice/PracticeResultScreen.qml"));
    ScreenRegistry::add(practiceHistory, view("features/student/practice/PracticeHistoryScreen.qml"));

    // The initial screen is registered above, so the name set here already has a view.
    ScreenRegistry::setFirst(initial);
}
