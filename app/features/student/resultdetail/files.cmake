# "My Result": the student's own result of one assignment or mock test.
list(APPEND student_sources
  features/student/resultdetail/OwnResultView.h features/student/resultdetail/OwnResultView.cpp
  features/student/resultdetail/StudentResultDetailController.h features/student/resultdetail/StudentResultDetailController.cpp)
list(APPEND student_qml
  features/student/resultdetail/StudentResultDetailScreen.qml
  features/student/resultdetail/OwnQuestionCard.qml)
