/*
 * Backs the practice tab: it follows the cached list of exam types, opens the history, signs out
 * after a confirmation and runs the question-count picker. pickCount validates the tapped class
 * and starts showCountPicker. That coroutine creates a picker owned by this controller and shows
 * it as a dialog. It frees the picker once the dialog closes and, on a yes, opens the attempt
 * screen with the exam, class and chosen count.
 */
#include "features/student/practice/PracticeHomeController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "features/Screens.h"
#include "features/auth/SignOut.h"
#include "features/student/PracticeService.h"
#include "features/student/practice/PracticeCountPicker.h"
#include "features/student/practice/PracticeExamStyles.h"

namespace {
const QUrl pickerView(QStringLiteral("qrc:/qt/qml/Kestrova/features/student/practice/CountPickerContent.qml"));
}

PracticeHomeController::PracticeHomeController(QObject *parent) : PracticeListController(parent)
{
    if (DataScope *scope = DataScope::current()) {
        follow(scope->source<QList<PracticeExam>>(sourceName, []() -> QCoro::Task<QList<PracticeExam>> {
            co_return co_await PracticeService().getExams();
        }));
    }
}

void PracticeHomeController::openHistory()
{
    if (auto *navigator = Navigator::key())
        navigator->open(Screens::practiceHistory, {}, RouteKind::App);
}

void PracticeHomeController::logout()
{
    // The lambda coroutine is called at once with this screen's guard, so the sign-out flow can
    // tell whether the screen is still shown after it asks.
    fireAndForget([](ShownGuard shown) -> QCoro::Task<> { co_await SignOut::confirmed(shown); }(shownGuard()),
                  "practice logout");
}

void PracticeHomeController::pickCount(int examRow, int classIndex)
{
    const PracticeExam exam = recordAt(examRow).value<PracticeExam>();
    // A class index outside the exam's classes does nothing.
    if (classIndex < 0 || classIndex >= exam.classes().size())
        return;
    fireAndForget(showCountPicker(exam, exam.classes().at(classIndex)), "count picker");
}

QCoro::Task<> PracticeHomeController::showCountPicker(PracticeExam exam, PracticeClassInfo classInfo)
{
    // Only one picker can be open at a time; further taps while it is open are ignored.
    if (m_picker)
        co_return;
    const auto shown = shownGuard();
    auto *picker = new PracticeCountPicker(exam.label(), classInfo.classNum(), classInfo.questionCount(),
                                           PracticeExamStyles::accentOf(exam.examType()), this);
    m_picker = picker;
    DialogRequest request;
    request.contentView = pickerView;
    request.contentModel = picker;
    const std::optional<bool> answer = co_await Dialogs::askKey(std::move(request));
    // If the guard reports that this controller is gone, the picker is not touched after the
    // await.
    if (!shown.alive())
        co_return;
    // The count is read before the picker is scheduled for deletion. m_picker is cleared on every
    // close, so a later tap can open a new picker.
    const int count = picker->selectedCount();
    m_picker = nullptr;
    picker->deleteLater();
    // The attempt opens only on a yes with the screen still shown; a dismissed dialog gives no
    // answer or a no.
    if (!shown() || answer != true)
        co_return;
    if (auto *navigator = Navigator::key()) {
        navigator->open(Screens::practiceAttempt,
                        {{QStringLiteral("examType"), exam.examType()},
                         {QStringLiteral("examLabel"), exam.label()},
                         {QStringLiteral("classNum"), classInfo.classNum()},
                         {QStringLiteral("count"), count}},
                        RouteKind::App);
    }
}
