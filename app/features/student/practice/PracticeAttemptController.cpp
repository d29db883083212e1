/*
 * Runs one practice attempt screen. start() or retry() runs loadSession, which asks
 * PracticeService for a session and sets the phase to Answering, NoQuestions, Failed or
 * DailyLimit. The question getters read m_session at m_currentIndex only in Answering. Answers are
 * kept by mcqId in m_answers, and submitFlow sends them, after a confirmation when some are
 * unanswered. It then either replaces the route with the result or posts an error bar and keeps
 * the state. Each coroutine takes a shownGuard before it awaits and stops if the screen was closed
 * meanwhile.
 */
#include "features/student/practice/PracticeAttemptController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/Dialogs.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ErrorText.h"
#include "features/Screens.h"
#include "features/student/PracticeLimitError.h"
#include "features/student/PracticeService.h"
#include "features/student/practice/PracticeBadges.h"
#include "shared/models/PracticeResultDetail.h"

#include <QGuiApplication>

namespace {
// The dialog content for the daily-limit notice, shown with this controller as its model.
const QUrl limitView(QStringLiteral("qrc:/qt/qml/Kestrova/features/student/practice/DailyLimitContent.qml"));
// How long the "left the session" warning bar stays, in milliseconds.
constexpr int leftBarMs = 3000;
} // namespace

PracticeAttemptController::PracticeAttemptController(QObject *parent) : ScreenController(parent)
{
    // With no QGuiApplication, nothing is connected, so leaving the app is never reported.
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &PracticeAttemptController::applicationStateChanged);
    }
}

PracticeAttemptController::~PracticeAttemptController() = default;

QString PracticeAttemptController::examType() const
{
    return argument(QStringLiteral("examType")).toString();
}

QString PracticeAttemptController::title() const
{
    // For example, examLabel "Physics" with classNum 11 gives "Physics · Class 11"; a missing
    // classNum gives 0.
    return argument(QStringLiteral("examLabel")).toString() + QStringLiteral(" \u00b7 Class ")
         + QString::number(argument(QStringLiteral("classNum")).toInt());
}

int PracticeAttemptController::questionCount() const
{
    return m_session ? int(m_session->questions().size()) : 0;
}

QVariant PracticeAttemptController::question() const
{
    // This relies on loadSession entering Answering only with at least one question, and on goTo
    // keeping the index below questionCount.
    if (m_phase != Answering)
        return {};
    return QVariant::fromValue(m_session->questions().at(m_currentIndex));
}

QVariantMap PracticeAttemptController::questionBadge() const
{
    if (m_phase != Answering)
        return {};
    const PracticeQuestion &q = m_session->questions().at(m_currentIndex);
    // A question with no badge gives an empty map.
    const auto badge = PracticeBadges::questionBadge(q.source(), q.year(), q.difficulty());
    return badge ? badge->toVariant() : QVariantMap();
}

QString PracticeAttemptController::progressText() const
{
    if (m_phase != Answering)
        return {};
    // Index 0 of 10 questions gives "Q1 of 10".
    return QStringLiteral("Q%1 of %2").arg(m_currentIndex + 1).arg(questionCount());
}

QString PracticeAttemptController::selectedOption() const
{
    if (m_phase != Answering)
        return {};
    // An unanswered question gives an empty string, so no option shows as chosen.
    const auto found = m_answers.find(m_session->questions().at(m_currentIndex).mcqId());
    return found == m_answers.end() ? QString() : found->second;
}

QList<int> PracticeAttemptController::answeredIndices() const
{
    QList<int> indices;
    if (!m_session)
        return indices;
    const auto &questions = m_session->questions();
    // The positions come out in question order, and only answers to this session's questions
    // count.
    for (int i = 0; i < questions.size(); ++i) {
        if (m_answers.count(questions.at(i).mcqId()) > 0)
            indices.append(i);
    }
    return indices;
}

QString PracticeAttemptController::answeredLine() const
{
    // This counts the map's entries directly, so 3 answers out of 10 questions gives "3 answered
    // of 10".
    return QString::number(m_answers.size()) + QStringLiteral(" answered of ") + QString::number(questionCount());
}

int PracticeAttemptController::unansweredCount() const
{
    // For example, 10 questions with 7 answered gives 3.
    return questionCount() - int(answeredIndices().size());
}

QString PracticeAttemptController::unansweredText(int unanswered)
{
    // 1 gives "1 question unanswered. Submit anyway?" and 3 gives "3 questions unanswered. Submit
    // anyway?".
    return QString::number(unanswered) + QStringLiteral(" question") + (unanswered >= 2 ? QStringLiteral("s") : QString())
         + QStringLiteral(" unanswered. Submit anyway?");
}

void PracticeAttemptController::setPhase(Phase phase)
{
    if (phase == m_phase)
        return;
    m_phase = phase;
    // Busy stays on during a submit whatever the phase. All three signals fire because the
    // question, progress and selection getters all depend on the phase.
    setBusy(phase == Loading || m_submitting);
    Q_EMIT phaseChanged();
    Q_EMIT currentChanged();
    Q_EMIT answersChanged();
}

void PracticeAttemptController::setSubmitting(bool submitting)
{
    if (submitting == m_submitting)
        return;
    m_submitting = submitting;
    // The submitting property notifies through phaseChanged.
    setBusy(submitting);
    Q_EMIT phaseChanged();
}

void PracticeAttemptController::start()
{
    // Later calls are ignored; only retry loads again, and only after a failure.
    if (m_started)
        return;
    m_started = true;
    setBusy(true);
    fireAndForget(loadSession(), "practice start");
}

void PracticeAttemptController::retry()
{
    if (m_phase != Failed)
        return;
    setError(QString());
    setPhase(Loading);
    fireAndForget(loadSession(), "practice start");
}

QCoro::Task<> PracticeAttemptController::loadSession()
{
    const auto shown = shownGuard();
    std::optional<PracticeStartResponse> session;
    // The outcome is stored in these variables because co_await is not allowed inside a catch
    // handler, and both the limit path and the failure path need to await or change state.
    std::exception_ptr failure;
    std::optional<QString> limit;
    try {
        session = co_await PracticeService().startPractice(examType(), argument(QStringLiteral("classNum")).toInt(),
                                                           argument(QStringLiteral("count")).toInt());
    } catch (const PracticeLimitError &error) {
        limit = error.message();
    } catch (...) {
        failure = std::current_exception();
    }
    // If the screen closed during the request, nothing is changed.
    if (!shown())
        co_return;
    // The limit error is caught before the general catch, so it shows the notice instead of the
    // Failed state.
    if (limit) {
        co_await showDailyLimit(*limit);
        co_return;
    }
    if (failure) {
        setError(ErrorText::forScreen(failure));
        setPhase(Failed);
        co_return;
    }
    // A new session starts at the first question with no answers; an empty list leads to
    // NoQuestions.
    m_session = std::move(session);
    m_currentIndex = 0;
    m_answers.clear();
    setPhase(m_session->questions().isEmpty() ? NoQuestions : Answering);
}

QCoro::Task<> PracticeAttemptController::showDailyLimit(QString message)
{
    const auto shown = shownGuard();
    // The message is set before the phase changes, so the phaseChanged notification already
    // carries the text.
    m_limitMessage = message;
    setPhase(DailyLimit);
    DialogRequest request;
    request.contentView = limitView;
    request.contentModel = this;
    co_await Dialogs::askKey(std::move(request));
    // However the notice closed, the session cannot go on: back to the practice tab.
    if (!shown())
        co_return;
    // The screen is popped only if it is still the top route, so a screen pushed over it is never
    // closed.
    if (auto *navigator = Navigator::key(); navigator && navigator->currentRouteId() == routeId())
        navigator->pop();
}

void PracticeAttemptController::closeLimitNotice()
{
    // Answering the open dialog resumes showDailyLimit, which then closes the screen. Outside
    // DailyLimit, this does nothing.
    if (Dialogs *dialogs = Dialogs::key(); dialogs && m_phase == DailyLimit)
        dialogs->answer(true);
}

void PracticeAttemptController::selectAnswer(const QString &option)
{
    // Changes are refused while submitting, so the answers sent stay the ones on screen.
    if (m_phase != Answering || m_submitting)
        return;
    const PracticeQuestion &q = m_session->questions().at(m_currentIndex);
    // Text that is not one of the current question's options is ignored.
    if (!q.options().contains(option))
        return;
    // Assigning keeps a re-answered question in its first place.
    m_answers[q.mcqId()] = option;
    Q_EMIT answersChanged();
}

void PracticeAttemptController::selectOptionAt(int index)
{
    if (m_phase != Answering)
        return;
    const QStringList &options = m_session->questions().at(m_currentIndex).options();
    // Out-of-range places are ignored, for example key 5 on a question with four options.
    if (index >= 0 && index < options.size())
        selectAnswer(options.at(index));
}

void PracticeAttemptController::goTo(int index)
{
    if (m_phase != Answering || index < 0 || index >= questionCount())
        return;
    if (index != m_currentIndex) {
        m_currentIndex = index;
        Q_EMIT currentChanged();
        Q_EMIT answersChanged();
    }
    // The strip scrolls even when the index is unchanged. Index 5 scrolls to 5×44−120 = 100, and
    // index 0 asks for −120.
    m_strip.animateTo(index * stripStep - stripLead, 200);
}

void PracticeAttemptController::submit()
{
    fireAndForget(submitFlow(), "practice submit");
}

QCoro::Task<> PracticeAttemptController::submitFlow()
{
    // m_confirming blocks a second submit while the confirmation dialog is still open.
    if (m_phase != Answering || m_submitting || m_confirming)
        co_return;
    const auto shown = shownGuard();
    if (const int unanswered = unansweredCount(); unanswered > 0) {
        DialogRequest request;
        request.title = QStringLiteral("Submit Practice?");
        request.text = unansweredText(unanswered);
        request.cancelText = QStringLiteral("Cancel");
        request.confirmText = QStringLiteral("Submit");
        m_confirming = true;
        const std::optional<bool> answer = co_await Dialogs::askKey(std::move(request));
        // If the controller itself is gone, even m_confirming is left untouched. Otherwise it is
        // reset before the shown check, so a cancelled dialog allows a later submit.
        if (!shown.alive())
            co_return;
        m_confirming = false;
        if (!shown() || answer != true)
            co_return;
    }
    setSubmitting(true);
    const PracticeStartResponse session = *m_session;
    std::optional<PracticeSubmitResponse> reply;
    std::exception_ptr failure;
    try {
        reply = co_await PracticeService().submitPractice(m_answers, session.attemptId());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!shown())
        co_return;
    Navigator *navigator = Navigator::key();
    // Without a navigator, the flow falls through to the error bar with the generic text.
    if (!failure && navigator) {
        const PracticeResultDetail result(title(), examType(), reply->score(), reply->total(), reply->scorePercentage(),
                                          reply->conceptWisePerformance(), reply->questions());
        // fromHistory is false, and replace makes the result screen take the attempt's place.
        navigator->replace(Screens::practiceResult,
                           {{QStringLiteral("result"), QVariant::fromValue(result)},
                            {QStringLiteral("fromHistory"), false}},
                           RouteKind::App);
        co_return;
    }
    // The answers, the question on screen and the session stay for another try.
    setSubmitting(false);
    MessageBars::post(failure ? ErrorText::forScreen(failure) : QStringLiteral("Failed to submit practice"),
                      MessageBars::Error);
}

void PracticeAttemptController::back()
{
    if (auto *navigator = Navigator::key(); navigator && navigator->currentRouteId() == routeId())
        navigator->pop();
}

void PracticeAttemptController::applicationStateChanged(Qt::ApplicationState state)
{
    // A closed screen (still alive for its exit transition) observes nothing.
    if (state == Qt::ApplicationActive || !m_session || m_submitting || !isShown())
        return;
    // The warning is started without waiting for it, so each time the student leaves, one request
    // is sent and one bar is queued.
    fireAndForget(PracticeService().warnPractice(m_session->attemptId()), "practice warning");
    MessageBars::post(QStringLiteral("You left the practice session"), MessageBars::Warning, leftBarMs);
}
