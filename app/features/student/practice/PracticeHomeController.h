#pragma once
#include "features/student/practice/PracticeListController.h"
#include "shared/models/PracticeExam.h"

#include <QCoro/QCoroTask>
#include <QPointer>

class PracticeCountPicker;

// The practice tab of the dashboard: the exam types (a cached source shared by the whole
// session, fetched once when the dashboard first shows), the history, the narrow window's
// logout, and the question-count picker that starts a session.
class PracticeHomeController : public PracticeListController
{
    Q_OBJECT
    QML_ELEMENT

public:
    // The name of the exam types' cached source.
    static inline const QString sourceName = QStringLiteral("practiceExams");

    explicit PracticeHomeController(QObject *parent = nullptr);

    Q_INVOKABLE void openHistory();
    // Asks first; only a yes signs out.
    Q_INVOKABLE void logout();
    // A class chip of the exam in `examRow` was tapped.
    Q_INVOKABLE void pickCount(int examRow, int classIndex);

    // Opens the picker and, on "Start Practice", the attempt; completes when the picker closed.
    QCoro::Task<> showCountPicker(PracticeExam exam, PracticeClassInfo classInfo);
    // The picker on screen, if any.
    PracticeCountPicker *openPicker() const { return m_picker; }

private:
    QPointer<PracticeCountPicker> m_picker;
};
