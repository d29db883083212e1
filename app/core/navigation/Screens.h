#pragma once
#include <QString>

// Names of the routes the navigator shows; the view maps each to its QML file.
namespace Screens {
inline const QString initial = QStringLiteral("InitialScreen");
inline const QString login = QStringLiteral("LoginScreen");
inline const QString teacherRedirect = QStringLiteral("TeacherRedirectScreen");
inline const QString studentDashboard = QStringLiteral("StudentDashboardScreen");
inline const QString changePassword = QStringLiteral("ChangePasswordScreen");
} // namespace Screens
