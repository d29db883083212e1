#pragma once
#include "features/student/AnswerMaps.h"
#include "shared/models/Assignment.h"
#include "shared/models/AssignmentAttempt.h"
#include "shared/models/AssignmentProgressEntry.h"
#include "shared/models/AssignmentResult.h"
#include "shared/models/ConceptAnalytic.h"
#include "shared/models/StudentOwnResult.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

// The calls of the assignment, mock-test, progress and result screens. Stateless: create one
// where it is needed. A failed HTTP call becomes a ServiceError with the server's "detail" or
// the call's own text; a reply of the wrong shape (DecodeError) reaches the caller unchanged.
// The exceptions are noted per call.
class StudentService
{
public:
    // "assignments" missing or null: an empty list.
    QCoro::Task<QList<Assignment>> getAssignments();
    // The "mock_tests" list as sent. Every failure, HTTP ones included, reaches the caller
    // unchanged; a reply without the list is a DecodeError.
    QCoro::Task<QList<nlohmann::ordered_json>> getMockTests();
    QCoro::Task<AssignmentAttempt> startAssignment(QString assignmentId);
    // Never fails: the server only takes note.
    QCoro::Task<> notifyAttemptStarted(QString assignmentId);
    // Every failure gives ServiceError "Failed to submit assignment", whatever the server said.
    QCoro::Task<AssignmentResult> submitAssignment(AssignmentAnswers answers, QString assignmentId,
                                                   QString studentId);
    // The server's warning count; 0 on any failure.
    QCoro::Task<int> reportWarning(QString assignmentId);
    QCoro::Task<QList<AssignmentProgressEntry>> getProgress();
    QCoro::Task<QList<ConceptAnalytic>> getConceptStrength();
    QCoro::Task<StudentOwnResult> getOwnResult(QString assignmentId);
};
