# The assignments tab of the dashboard with its mock tests section.
list(APPEND student_sources
  features/student/assignments/AssignmentCardModel.h features/student/assignments/AssignmentCardModel.cpp
  features/student/assignments/MockTestCardModel.h features/student/assignments/MockTestCardModel.cpp
  features/student/assignments/AssignmentsTabController.h features/student/assignments/AssignmentsTabController.cpp)
list(APPEND student_qml
  features/student/assignments/AssignmentsTab.qml
  features/student/assignments/AssignmentCard.qml
  features/student/assignments/MockTestCard.qml)
