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
inline const QString attemptAssignment = QStringLiteral("AttemptAssignmentScreen");
inline const QString result = QStringLiteral("ResultScreen");
inline const QString studentResultDetail = QStringLiteral("StudentResultDetailScreen");
inline const QString studentProgress = QStringLiteral("StudentProgressScreen");
inline const QString practiceAttempt = QStringLiteral("PracticeAttemptScreen");
inline const QString practiceResult = QStringLiteral("PracticeResultScreen");
inline const QString practiceHistory = QStringLiteral("PracticeHistoryScreen");

// Hands every screen's view to the navigator's registry; the app calls it once at start.
void registerAll();
} // namespace Screens
