#pragma once
#include <QString>

// The screen table: the only place where a screen is named and its view is found. Everything
// else (the navigator, the route stack, the controllers) refers to these names.
namespace Screens {
inline const QString initial = QStringLiteral("InitialScreen");
inline const QString login = QStringLiteral("LoginScreen");
inline const QString teacherRedirect = QStringLiteral("TeacherRedirectScreen");
inline const QString studentDashboard = QStringLiteral("StudentDashboardScreen");
inline const QString changePassword = QStringLiteral("ChangePasswordScreen");

// Hands every screen's view to the navigator's registry; the app calls it once at start.
void registerAll();
} // namespace Screens
