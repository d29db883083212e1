# Practice: the dashboard's practice tab, the untimed attempt, its result and the history.
list(APPEND student_sources
  features/student/practice/ConceptTally.h features/student/practice/ConceptTally.cpp
  features/student/practice/PracticeBadges.h features/student/practice/PracticeBadges.cpp
  features/student/practice/PracticeExamStyles.h features/student/practice/PracticeExamStyles.cpp
  features/student/practice/PracticeListController.h features/student/practice/PracticeListController.cpp
  features/student/practice/PracticeCountPicker.h features/student/practice/PracticeCountPicker.cpp
  features/student/practice/PracticeHomeController.h features/student/practice/PracticeHomeController.cpp
  features/student/practice/PracticeAttemptController.h features/student/practice/PracticeAttemptController.cpp
  features/student/practice/PracticeResultController.h features/student/practice/PracticeResultController.cpp
  features/student/practice/PracticeHistoryController.h features/student/practice/PracticeHistoryController.cpp)
list(APPEND student_view_sources
  features/student/practice/HistoryCardFace.h features/student/practice/HistoryCardFace.cpp)
list(APPEND student_qml
  features/student/practice/PracticeHomeScreen.qml
  features/student/practice/ExamCard.qml
  features/student/practice/CountPickerContent.qml
  features/student/practice/PracticeAttemptScreen.qml
  features/student/practice/QuestionBadge.qml
  features/student/practice/DailyLimitContent.qml
  features/student/practice/PracticeResultScreen.qml
  features/student/practice/QuestionReviewCard.qml
  features/student/practice/PracticeConceptRow.qml
  features/student/practice/PracticeHistoryScreen.qml
  features/student/practice/HistoryCard.qml
  features/student/practice/GrabHandle.qml)
