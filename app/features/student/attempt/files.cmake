# The assignment attempt and its result.
list(APPEND student_sources
  features/student/attempt/StripScrollController.h features/student/attempt/StripScrollController.cpp)
