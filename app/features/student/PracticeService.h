#pragma once
#include "features/student/AnswerMaps.h"
#include "shared/models/PracticeExam.h"
#include "shared/models/PracticeHistoryItem.h"
#include "shared/models/PracticeResultDetail.h"
#include "shared/models/PracticeStartResponse.h"
#include "shared/models/PracticeSubmitResponse.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The calls of the practice screens. Stateless: create one where it is needed. A failed HTTP
// call becomes a ServiceError with the server's "detail" or the call's own text; a reply of the
// wrong shape (DecodeError) reaches the caller unchanged.
class PracticeService
{
public:
    // "exams" missing or null: an empty list.
    QCoro::Task<QList<PracticeExam>> getExams();
    // A 429 reply (the daily limit) fails with PracticeLimitError instead of ServiceError.
    QCoro::Task<PracticeStartResponse> startPractice(QString examType, int classNum, int count);
    QCoro::Task<PracticeSubmitResponse> submitPractice(PracticeAnswers answers, QString attemptId);
    // "history" missing or null: an empty list.
    QCoro::Task<QList<PracticeHistoryItem>> getHistory();
    QCoro::Task<PracticeResultDetail> getResult(QString attemptId);
    // Never fails: the server only takes note. Callers start it without awaiting it.
    QCoro::Task<> warnPractice(QString attemptId);
};
