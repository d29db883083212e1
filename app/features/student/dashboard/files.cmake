# The signed-in student's home: side rail or bottom bar around the two tabs.
list(APPEND student_sources
  features/student/dashboard/StudentDashboardController.h features/student/dashboard/StudentDashboardController.cpp)
list(APPEND student_qml
  features/student/dashboard/StudentDashboardScreen.qml
  features/student/dashboard/DashboardRail.qml
  features/student/dashboard/DashboardBottomBar.qml)
