#pragma once
#include "core/navigation/ScreenController.h"
#include "features/student/AnswerMaps.h"
#include "features/student/attempt/StripScrollController.h"
#include "shared/models/AssignmentAttempt.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class TimerService;

// The timed attempt of one assignment: starts it on the server, restores the answers saved on
// this device, runs the countdown, saves every answer the moment it is given, reports each
// switch away from the app, guards leaving, submits once and hands the result on. The screen
// only draws what this holds. Opened with the arguments assignmentId, studentId and an
// optional title.
class AttemptAssignmentController : public ScreenController, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString assignmentId READ assignmentId NOTIFY argumentsChanged)

    Q_PROPERTY(int questionCount READ questionCount NOTIFY attemptChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(Question currentQuestion READ currentQuestion NOTIFY currentIndexChanged)
    Q_PROPERTY(bool isLastQuestion READ isLastQuestion NOTIFY currentIndexChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY currentIndexChanged)

    Q_PROPERTY(int answeredCount READ answeredCount NOTIFY answersChanged)
    Q_PROPERTY(QString answeredText READ answeredText NOTIFY answersChanged)
    Q_PROPERTY(QList<int> answeredIndices READ answeredIndices NOTIFY answersChanged)
    // The option chosen for the question on screen, empty when none.
    Q_PROPERTY(QString currentAnswer READ currentAnswer NOTIFY currentAnswerChanged)

    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged)
    // "MM:SS" (at least two minute digits); empty below one second, so no limit shows nothing.
    Q_PROPERTY(QString countdownText READ countdownText NOTIFY remainingSecondsChanged)
    // The last minute: drawn red on a pale red chip.
    Q_PROPERTY(bool countdownUrgent READ countdownUrgent NOTIFY remainingSecondsChanged)
    // For screen readers: changes at most once per ten seconds, every second in the last minute.
    Q_PROPERTY(QString countdownAccessibleText READ countdownAccessibleText NOTIFY countdownAccessibleTextChanged)

    Q_PROPERTY(int warningCount READ warningCount NOTIFY warningsChanged)
    Q_PROPERTY(bool showWarningBanner READ showWarningBanner NOTIFY warningsChanged)
    Q_PROPERTY(QString warningBannerText READ warningBannerText NOTIFY warningsChanged)
    Q_PROPERTY(bool submitFailed READ submitFailed NOTIFY submitFailedChanged)

    Q_PROPERTY(StripScrollController *stripController READ stripController CONSTANT)

public:
    enum Phase { Loading, Error, Answering, Submitting, Submitted };
    Q_ENUM(Phase)

    static constexpr int stripItemExtent = 42; // circle 36 + gap 6
    static constexpr int stripEndPadding = 12;
    static constexpr int stripCircleSize = 36;
    static constexpr int stripScrollMs = 200;

    explicit AttemptAssignmentController(QObject *parent = nullptr);
    ~AttemptAssignmentController() override;

    // From QML: the page has set the route; the attempt starts.
    void classBegin() override {}
    void componentComplete() override;

    Phase phase() const;
    QString assignmentId() const;
    QString studentId() const;
    // The optional title handed on to the result screen; invalid when absent.
    QVariant title() const;
    QString autosaveKey() const;

    int questionCount() const;
    int currentIndex() const { return m_currentIndex; }
    Question currentQuestion() const;
    bool isLastQuestion() const { return questionCount() > 0 && m_currentIndex == questionCount() - 1; }
    QString titleText() const;
    int answeredCount() const { return int(m_answers.size()); }
    QString answeredText() const;
    QList<int> answeredIndices() const;
    QString currentAnswer() const;
    const AssignmentAnswers &answers() const { return m_answers; }
    const std::optional<AssignmentAttempt> &attempt() const { return m_attempt; }

    int remainingSeconds() const { return m_remainingSeconds; }
    QString countdownText() const { return countdownText(m_remainingSeconds); }
    bool countdownUrgent() const { return m_remainingSeconds >= 1 && m_remainingSeconds <= 60; }
    QString countdownAccessibleText() const { return m_countdownAccessibleText; }
    bool countdownRunning() const;
    static QString countdownText(int seconds);

    int warningCount() const { return m_warningCount; }
    bool showWarningBanner() const { return m_showWarningBanner; }
    QString warningBannerText() const;
    bool submitFailed() const { return m_submitFailed; }
    StripScrollController *stripController() const { return m_strip; }

    // Start-up: (again, from the error view's retry) starts the attempt.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void selectAnswer(int questionId, const QString &option);
    Q_INVOKABLE void goToQuestion(int index);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void closeWarningBanner();
    Q_INVOKABLE void closeSubmitFailedBanner();
    // The back action (the navigator calls it while this route is on top): leaves at once while
    // loading or failed, otherwise asks first.
    Q_INVOKABLE void handleBack();
    // Keyboard answering and paging: 1-9 pick an option, Left/Right move; only while answering
    // and no dialog is open. True when the key was used.
    Q_INVOKABLE bool handleKey(int key);

    // The application's state as Qt reports it; entering inactive or suspended is a switch away.
    void applicationStateChanged(Qt::ApplicationState state);

    // The awaitable forms, for tests and for the wrappers above.
    QCoro::Task<> loadAssignment();
    QCoro::Task<> submitAssignment();
    // Completes with true when the student chose to leave.
    QCoro::Task<bool> confirmLeave();

Q_SIGNALS:
    void phaseChanged();
    void attemptChanged();
    void currentIndexChanged();
    void answersChanged();
    void currentAnswerChanged();
    void remainingSecondsChanged();
    void countdownAccessibleTextChanged();
    void warningsChanged();
    void submitFailedChanged();
    // Each autosave write as it ends (ok false: the store failed and the previous entry stays).
    void autosaveWritten(bool ok);
    void warningReported(int count);
    // The server's attempt has arrived and is decoded (restore and drawing follow).
    void attemptReceived();

private:
    QCoro::Task<> restoreAutosave(ShownGuard shown);
    QCoro::Task<> reportSwitchAway();
    void startCountdown(int totalSeconds);
    void setRemainingSeconds(int seconds);
    void setPhaseFlags(bool loading, bool submitting);
    void registerBackHandler();
    void leave();

    std::optional<AssignmentAttempt> m_attempt;
    int m_currentIndex = 0;
    AssignmentAnswers m_answers;
    std::unique_ptr<TimerService> m_timer;
    int m_remainingSeconds = 0;
    QString m_countdownAccessibleText;
    bool m_loading = true;
    bool m_submitting = false;
    bool m_submitted = false;
    int m_warningCount = 0;
    bool m_showWarningBanner = false;
    bool m_submitFailed = false;
    bool m_askingToLeave = false;
    Qt::ApplicationState m_lastAppState = Qt::ApplicationActive;
    StripScrollController *m_strip;
};
