# The assignment attempt and its result.
list(APPEND student_sources
  # The attempt's countdown is a core utility; its only user lives here.
  core/utils/TimerService.h core/utils/TimerService.cpp
  features/student/attempt/StripScrollController.h features/student/attempt/StripScrollController.cpp
  features/student/attempt/AttemptAssignmentController.h features/student/attempt/AttemptAssignmentController.cpp
  features/student/attempt/ResultController.h features/student/attempt/ResultController.cpp)
list(APPEND student_qml
  features/student/attempt/AttemptAssignmentScreen.qml
  features/student/attempt/AttemptBanner.qml
  features/student/attempt/AttemptNavButton.qml
  features/student/attempt/ResultScreen.qml
  features/student/attempt/ConceptRow.qml)
list(APPEND student_sources
  features/student/attempt/DevAttemptOpener.h features/student/attempt/DevAttemptOpener.cpp)
