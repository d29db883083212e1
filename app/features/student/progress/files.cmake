# My Progress: score history and concept strength.
list(APPEND student_sources
  features/student/progress/ProgressSources.h features/student/progress/ProgressSources.cpp
  features/student/progress/ScoreCardRow.h features/student/progress/ScoreCardRow.cpp
  features/student/progress/ConceptListRow.h features/student/progress/ConceptListRow.cpp
  features/student/progress/ProgressTabState.h features/student/progress/ProgressTabState.cpp
  features/student/progress/ScoreHistoryState.h features/student/progress/ScoreHistoryState.cpp
  features/student/progress/ConceptsState.h features/student/progress/ConceptsState.cpp
  features/student/progress/StudentProgressController.h features/student/progress/StudentProgressController.cpp)
list(APPEND student_qml
  features/student/progress/StudentProgressScreen.qml
  features/student/progress/ScoreHistoryTab.qml
  features/student/progress/AssignmentScoreCard.qml
  features/student/progress/ConceptsTab.qml
  features/student/progress/LegendItem.qml
  features/student/progress/SubjectHeader.qml
  features/student/progress/ChapterHeader.qml
  features/student/progress/ProgressConceptRow.qml
  features/student/progress/ScoreBar.qml
  features/student/progress/PullToRefresh.qml
  features/student/progress/ProgressTabButton.qml)
