/*
 * Runs one attempt at an assignment. It starts the attempt on the server and restores answers
 * autosaved in local storage. It then takes answers by tap or keyboard, counts down when the
 * assignment has a duration, and reports switches away from the app. Finally it submits and
 * replaces itself with the result screen. Its state is one phase derived from the loading,
 * submitting and submitted flags and the error text, and setPhaseFlags changes those flags so
 * phaseChanged fires only on a real change. Each answer is written to storage at once without
 * waiting, and the entry is removed after a successful submission.
 */
#include "features/student/attempt/AttemptAssignmentController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "core/network/ErrorText.h"
#include "core/network/ServiceError.h"
#include "core/storage/StorageService.h"
#include "core/utils/TimerService.h"
#include "features/Screens.h"
#include "features/student/StudentService.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <nlohmann/json.hpp>

#include <climits>

namespace {
// Also how dismissLeaveQuestionLater recognises the leave question among other dialogs, so both
// rely on this one constant.
const QString leaveTitle = QStringLiteral("Leave Assignment?");

// The entry's text: one object, question id (decimal) to option, in answering order.
QString autosaveText(const AssignmentAnswers &answers)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[questionId, option] : answers)
        object[std::to_string(questionId)] = option.toStdString();
    // Compact output. The replace handler turns invalid UTF-8 into replacement characters instead
    // of throwing.
    return QString::fromStdString(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Started without waiting and never awaited by the screen: the store runs its operations one at
// a time in the order they were asked for, so the write of the later answer always lands last.
QCoro::Task<> writeAutosave(QString key, QString text, QPointer<AttemptAssignmentController> owner,
                            ScreenController::ShownGuard shown)
{
    bool ok = true;
    try {
        co_await StorageService::write(key, std::move(text));
        // An answer given while a 401 was ending the session is written after the store was
        // cleared; the screen is gone by then, and so is the token. Such an entry must not
        // outlive the session it belongs to.
        if (!shown() && !(co_await StorageService::getToken()))
            co_await StorageService::remove(key);
    } catch (...) {
        ok = false; // the previous entry stays; nothing to tell the student
    }
    // The signal reaches only a live controller; ok is false when any step above threw.
    if (owner)
        Q_EMIT owner->autosaveWritten(ok);
}

QString accessibleCountdown(int seconds)
{
    if (seconds < 1)
        return {};
    if (seconds <= 60)
        return QStringLiteral("Time left: %1 seconds").arg(seconds);
    // Rounded up to ten seconds, so a screen reader hears it change at most every ten seconds.
    const int shown = (seconds + 9) / 10 * 10;
    const int minutes = shown / 60;
    const int rest = shown % 60;
    QString text = QStringLiteral("Time left: %1 %2").arg(minutes).arg(minutes == 1 ? "minute" : "minutes");
    if (rest > 0)
        text += QStringLiteral(" %1 seconds").arg(rest);
    return text;
}

// The leave question goes with its screen: once the screen is gone, so is the question.
void dismissLeaveQuestionLater()
{
    Dialogs *dialogs = Dialogs::key();
    if (!dialogs)
        return;
    // Deferred to the event loop with the dialog service as context. By then another dialog may be
    // up, so only one still titled as the leave question is dismissed.
    QTimer::singleShot(0, dialogs, [dialogs] {
        if (dialogs->showing() && dialogs->request().title == leaveTitle)
            dialogs->dismiss();
    });
}
} // namespace

AttemptAssignmentController::AttemptAssignmentController(QObject *parent)
    : ScreenController(parent), m_strip(new StripScrollController(this))
{
    if (qGuiApp) {
        // The starting state is recorded so that a first signal counts only if it is a real
        // change.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &AttemptAssignmentController::applicationStateChanged);
        m_lastAppState = QGuiApplication::applicationState();
    }
    // The phase depends on the error text, so an error change is also a phase change.
    connect(this, &ScreenController::errorChanged, this, &AttemptAssignmentController::phaseChanged);
    // The route id may arrive after construction, and the back handler is registered only for a
    // non-zero id, so it is registered again whenever the id changes.
    connect(this, &ScreenController::routeIdChanged, this, &AttemptAssignmentController::registerBackHandler);
}

AttemptAssignmentController::~AttemptAssignmentController()
{
    // The countdown goes first, because its callbacks capture this and must not run while the
    // controller is being destroyed.
    m_timer.reset();
    if (m_askingToLeave)
        dismissLeaveQuestionLater();
}

void AttemptAssignmentController::componentComplete()
{
    registerBackHandler();
    fireAndForget(loadAssignment(), "assignment start");
}

void AttemptAssignmentController::registerBackHandler()
{
    if (Navigator *navigator = Navigator::key(); navigator && routeId() != 0)
        navigator->setBackHandler(routeId(), this);
}

AttemptAssignmentController::Phase AttemptAssignmentController::phase() const
{
    if (m_submitted)
        return Submitted;
    if (m_submitting)
        return Submitting;
    if (!error().isEmpty())
        return Error;
    if (m_loading || !m_attempt)
        return Loading;
    return Answering;
}

QString AttemptAssignmentController::assignmentId() const
{
    return argument(QStringLiteral("assignmentId")).toString();
}

QString AttemptAssignmentController::studentId() const
{
    return argument(QStringLiteral("studentId")).toString();
}

QVariant AttemptAssignmentController::title() const
{
    return argument(QStringLiteral("title"));
}

QString AttemptAssignmentController::autosaveKey() const
{
    return StorageService::autosavePrefix + assignmentId();
}

int AttemptAssignmentController::questionCount() const
{
    return m_attempt ? int(m_attempt->questions().size()) : 0;
}

Question AttemptAssignmentController::currentQuestion() const
{
    if (!m_attempt || m_currentIndex < 0 || m_currentIndex >= questionCount())
        return Question();
    return m_attempt->questions().at(m_currentIndex);
}

QString AttemptAssignmentController::titleText() const
{
    return QStringLiteral("Question %1 of %2").arg(m_currentIndex + 1).arg(questionCount());
}

QString AttemptAssignmentController::answeredText() const
{
    return QStringLiteral("%1 answered").arg(answeredCount());
}

QList<int> AttemptAssignmentController::answeredIndices() const
{
    QList<int> indices;
    // Indices follow question order, not answering order. Answers whose id matches no question are
    // not counted here.
    if (!m_attempt || m_answers.empty())
        return indices;
    const auto &questions = m_attempt->questions();
    for (int i = 0; i < questions.size(); ++i) {
        if (m_answers.find(questions.at(i).questionId()) != m_answers.end())
            indices.append(i);
    }
    return indices;
}

QString AttemptAssignmentController::currentAnswer() const
{
    if (!m_attempt)
        return {};
    const auto found = m_answers.find(currentQuestion().questionId());
    return found == m_answers.end() ? QString() : found->second;
}

QString AttemptAssignmentController::countdownText(int seconds)
{
    if (seconds < 1)
        return {};
    // Minutes do not wrap into hours: 125 gives "02:05" and 3600 gives "60:00".
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool AttemptAssignmentController::countdownRunning() const
{
    return m_timer && m_timer->isRunning();
}

QString AttemptAssignmentController::warningBannerText() const
{
    return QStringLiteral("Warning %1: Leaving the app during an assignment is recorded.").arg(m_warningCount);
}

void AttemptAssignmentController::setPhaseFlags(bool loading, bool submitting)
{
    // Flags are compared through the derived phase, so changes that leave the phase as it was emit
    // nothing.
    const Phase before = phase();
    m_loading = loading;
    m_submitting = submitting;
    if (phase() != before)
        Q_EMIT phaseChanged();
}

// --- start-up

void AttemptAssignmentController::retry()
{
    if (phase() != Error)
        return;
    // The error is cleared first; otherwise phase() would keep reporting Error after the loading
    // flag is set.
    setError(QString());
    setPhaseFlags(true, false);
    fireAndForget(loadAssignment(), "assignment start");
}

QCoro::Task<> AttemptAssignmentController::loadAssignment()
{
    const auto shown = shownGuard();
    const QString id = assignmentId();
    StudentService service;
    try {
        AssignmentAttempt attempt = co_await service.startAssignment(id);
        if (!shown())
            co_return;
        // Emitted before the empty check, so it fires even for an attempt that then fails with "No
        // questions found".
        Q_EMIT attemptReceived();
        if (attempt.questions().isEmpty())
            throw ServiceError(QStringLiteral("No questions found for this assignment"));

        // Saved answers are restored before the attempt is published, so the first view of the
        // questions already shows them.
        co_await restoreAutosave(shown);
        if (!shown())
            co_return;

        m_attempt = std::move(attempt);
        m_currentIndex = 0;
        Q_EMIT attemptChanged();
        Q_EMIT currentIndexChanged();
        Q_EMIT answersChanged();
        Q_EMIT currentAnswerChanged();
        setPhaseFlags(false, false);

        if (m_attempt->durationMinutes() > 0)
            startCountdown(int(std::min<qint64>(qint64(m_attempt->durationMinutes()) * 60, INT_MAX)));

        co_await service.notifyAttemptStarted(id);
    } catch (...) {
        const auto failure = std::current_exception();
        if (!shown())
            co_return;
        setError(ErrorText::textForm(failure));
        setPhaseFlags(false, false);
    }
}

QCoro::Task<> AttemptAssignmentController::restoreAutosave(ShownGuard shown)
{
    std::optional<QString> text;
    try {
        text = co_await StorageService::read(autosaveKey());
    } catch (...) {
        co_return; // unreadable: start without it, the next answer overwrites it
    }
    if (!text || !shown())
        co_return;

    nlohmann::ordered_json object;
    try {
        object = nlohmann::ordered_json::parse(text->toStdString());
    } catch (...) {
        co_return;
    }
    if (!object.is_object())
        co_return;
    // Members before a bad one stay; restored answers are not checked against the questions.
    for (const auto &[name, value] : object.items()) {
        bool ok = false;
        // Keys must be decimal question ids: "12" is kept, while "q12" or "1e2" stops the restore
        // at that member.
        const int questionId = QString::fromStdString(name).toInt(&ok, 10);
        if (!ok || !value.is_string())
            break;
        m_answers[questionId] = QString::fromStdString(value.get<std::string>());
    }
}

void AttemptAssignmentController::startCountdown(int totalSeconds)
{
    setRemainingSeconds(totalSeconds);
    m_timer = std::make_unique<TimerService>(
        totalSeconds, [this](int left) { setRemainingSeconds(left); }, [this] { submit(); });
    m_timer->start();
}

void AttemptAssignmentController::setRemainingSeconds(int seconds)
{
    if (seconds != m_remainingSeconds) {
        m_remainingSeconds = seconds;
        Q_EMIT remainingSecondsChanged();
    }
    // Above one minute the spoken text changes only every ten seconds, so its signal fires far
    // less often than the per-second one.
    const QString spoken = accessibleCountdown(seconds);
    if (spoken != m_countdownAccessibleText) {
        m_countdownAccessibleText = spoken;
        Q_EMIT countdownAccessibleTextChanged();
    }
}

// --- answering

void AttemptAssignmentController::selectAnswer(int questionId, const QString &option)
{
    // Answers are frozen once submission begins, and none are taken before the attempt has loaded.
    if (!m_attempt || m_submitting || m_submitted)
        return;
    m_answers[questionId] = option;
    Q_EMIT answersChanged();
    Q_EMIT currentAnswerChanged();
    // The whole answer set is written each time, so the latest write alone holds the full state.
    fireAndForget(writeAutosave(autosaveKey(), autosaveText(m_answers), QPointer(this), shownGuard()), "autosave");
}

void AttemptAssignmentController::goToQuestion(int index)
{
    if (!m_attempt || index < 0 || index >= questionCount())
        return;
    if (index != m_currentIndex) {
        m_currentIndex = index;
        Q_EMIT currentIndexChanged();
        Q_EMIT currentAnswerChanged();
    }
    if (m_strip->attached()) {
        // The circle's centre to the middle of the strip.
        const qreal centre = stripEndPadding + qreal(index) * stripItemExtent + stripCircleSize / 2.0;
        m_strip->animateTo(centre - m_strip->viewportWidth() / 2, stripScrollMs);
    }
}

bool AttemptAssignmentController::handleKey(int key)
{
    if (phase() != Answering)
        return false;
    // Keys are ignored while any dialog is showing, so keys meant for the dialog leave the answers
    // alone.
    if (Dialogs *dialogs = Dialogs::key(); dialogs && dialogs->showing())
        return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const Question question = currentQuestion();
        const int position = key - Qt::Key_1;
        // Keys 1 to 9 map to option positions 0 to 8, so pressing 4 on a question with three
        // options is left unhandled.
        if (position >= question.options().size())
            return false;
        selectAnswer(question.questionId(), question.options().at(position));
        return true;
    }
    if (key == Qt::Key_Left && m_currentIndex > 0) {
        goToQuestion(m_currentIndex - 1);
        return true;
    }
    if (key == Qt::Key_Right && m_currentIndex < questionCount() - 1) {
        goToQuestion(m_currentIndex + 1);
        return true;
    }
    return false;
}

void AttemptAssignmentController::closeWarningBanner()
{
    if (!m_showWarningBanner)
        return;
    m_showWarningBanner = false;
    Q_EMIT warningsChanged();
}

void AttemptAssignmentController::closeSubmitFailedBanner()
{
    if (!m_submitFailed)
        return;
    m_submitFailed = false;
    Q_EMIT submitFailedChanged();
}

// --- app switches

void AttemptAssignmentController::applicationStateChanged(Qt::ApplicationState state)
{
    // Only a real change of state counts, so a repeated signal with the same state is not a second
    // switch away.
    const bool entered = state != m_lastAppState;
    m_lastAppState = state;
    if (!entered || m_loading || m_submitting || m_submitted || !m_attempt)
        return;
    // Hidden and active are not a switch away; inactive and suspended each count once.
    if (state == Qt::ApplicationInactive || state == Qt::ApplicationSuspended)
        fireAndForget(reportSwitchAway(), "app-switch warning");
}

QCoro::Task<> AttemptAssignmentController::reportSwitchAway()
{
    const auto shown = shownGuard();
    const int count = co_await StudentService().reportWarning(assignmentId());
    if (!shown())
        co_return;
    // The server's count, whichever reply comes last; 0 when the report failed.
    m_warningCount = count;
    m_showWarningBanner = true;
    Q_EMIT warningsChanged();
    Q_EMIT warningReported(count);
}

// --- leaving

void AttemptAssignmentController::handleBack()
{
    const Phase now = phase();
    if (now == Submitted)
        return;
    // Before answering starts there is nothing to lose, so back leaves without asking.
    if (now == Loading || now == Error) {
        leave();
        return;
    }
    // A second back while the question is up is ignored rather than stacking another dialog.
    if (m_askingToLeave)
        return;
    fireAndForget([](AttemptAssignmentController *self) -> QCoro::Task<> {
        const auto shown = self->shownGuard();
        const bool leaving = co_await self->confirmLeave();
        if (leaving && shown())
            self->leave();
    }(this), "leave question");
}

QCoro::Task<bool> AttemptAssignmentController::confirmLeave()
{
    DialogRequest request;
    request.title = leaveTitle;
    request.text = QStringLiteral("Leaving will count as a warning and your progress will NOT be saved. "
                                  "Are you sure you want to exit?");
    request.cancelText = QStringLiteral("Stay");
    request.confirmText = QStringLiteral("Exit");
    request.destructive = true;
    request.enterConfirms = false;
    const auto shown = shownGuard();
    m_askingToLeave = true;
    const std::optional<bool> answer = co_await Dialogs::askKey(std::move(request));
    // If the screen is gone when the dialog answers, the result counts as staying.
    if (!shown.alive())
        co_return false;
    m_askingToLeave = false;
    // Dismissed (a click outside, Escape) counts as staying.
    co_return answer.value_or(false);
}

void AttemptAssignmentController::leave()
{
    // Stopping the countdown first keeps it from submitting while the screen is popped.
    m_timer.reset();
    Navigator *navigator = Navigator::key();
    // Pops only when this screen is on top, so a late back does not remove another route.
    if (navigator && routeId() != 0 && navigator->currentRouteId() == routeId())
        navigator->pop();
}

// --- submission

void AttemptAssignmentController::submit()
{
    fireAndForget(submitAssignment(), "assignment submission");
}

QCoro::Task<> AttemptAssignmentController::submitAssignment()
{
    // The one guard against a second submission (a tap and the end of the countdown).
    if (m_submitting || m_submitted || !m_attempt)
        co_return;
    // Set before the first await, so a second call arriving during the request stops at the check
    // above.
    setPhaseFlags(false, true);
    if (m_timer)
        m_timer->stop();

    const auto shown = shownGuard();
    // Copies: the screen may be gone when the reply comes, and the entry must still go.
    const QString key = autosaveKey();
    const QVariant title = this->title();
    std::optional<AssignmentResult> result;
    std::exception_ptr failure;
    try {
        result = co_await StudentService().submitAssignment(m_answers, assignmentId(), studentId());
    } catch (...) {
        failure = std::current_exception();
    }

    if (result) {
        // Before the "still shown" check: a student who left meanwhile has submitted all the same.
        try {
            co_await StorageService::remove(key);
        } catch (...) {
        }
        if (!shown())
            co_return;
        m_submitted = true;
        m_submitting = false;
        Q_EMIT phaseChanged();
        if (m_askingToLeave)
            dismissLeaveQuestionLater();
        QVariantMap arguments{{QStringLiteral("result"), QVariant::fromValue(*result)}};
        // The title goes on only when this screen was opened with one.
        if (title.isValid() && !title.isNull())
            arguments.insert(QStringLiteral("title"), title);
        if (Navigator *navigator = Navigator::key(); navigator && routeId() != 0)
            navigator->replace(Screens::result, arguments, RouteKind::App);
        co_return;
    }

    if (!shown())
        co_return;
    // Everything stays: the answers, the entry, the question; the countdown stays stopped.
    setPhaseFlags(false, false);
    // Submitting is cleared above, so the student can submit again after closing or reading this
    // banner.
    m_submitFailed = true;
    Q_EMIT submitFailedChanged();
}
