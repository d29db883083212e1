#pragma once
#include "core/navigation/ScreenController.h"
#include "features/student/AnswerMaps.h"
#include "features/student/attempt/StripScrollController.h"
#include "shared/models/PracticeStartResponse.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// One untimed practice session: started on the server when the screen opens, answered one
// question at a time, reported when the student leaves the app, and submitted (with a question
// first when some are unanswered) into the result, which replaces the screen. No countdown, no
// autosave, no leave guard: every back action closes the screen at once.
class PracticeAttemptController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY argumentsChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY phaseChanged)
    // The daily limit's text while its notice shows.
    Q_PROPERTY(QString limitMessage READ limitMessage NOTIFY phaseChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY phaseChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentChanged)
    Q_PROPERTY(QVariant question READ question NOTIFY currentChanged)
    Q_PROPERTY(QVariantMap questionBadge READ questionBadge NOTIFY currentChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY currentChanged)
    Q_PROPERTY(bool isFirst READ isFirst NOTIFY currentChanged)
    Q_PROPERTY(bool isLast READ isLast NOTIFY currentChanged)
    Q_PROPERTY(QString selectedOption READ selectedOption NOTIFY answersChanged)
    Q_PROPERTY(QList<int> answeredIndices READ answeredIndices NOTIFY answersChanged)
    Q_PROPERTY(QString answeredLine READ answeredLine NOTIFY answersChanged)
    Q_PROPERTY(StripScrollController *strip READ strip CONSTANT)

public:
    enum Phase {
        Loading,    // the start is under way
        Failed,     // the start failed (not the daily limit); `error` holds the text
        DailyLimit, // the limit notice shows; the screen closes when it closes
        Answering,  // a session with questions (Submitting too: see `submitting`)
        NoQuestions // the server started a session without a single question
    };
    Q_ENUM(Phase)

    // The strip moves to index × stripStep − stripLead (clamped), not centring the circle.
    static constexpr int stripStep = 44;
    static constexpr int stripLead = 120;

    explicit PracticeAttemptController(QObject *parent = nullptr);
    ~PracticeAttemptController() override;

    QString examType() const;
    QString title() const;
    Phase phase() const { return m_phase; }
    bool submitting() const { return m_submitting; }
    QString limitMessage() const { return m_limitMessage; }
    int questionCount() const;
    int currentIndex() const { return m_currentIndex; }
    QVariant question() const;
    QVariantMap questionBadge() const;
    QString progressText() const;
    bool isFirst() const { return m_currentIndex == 0; }
    bool isLast() const { return m_currentIndex == questionCount() - 1; }
    QString selectedOption() const;
    QList<int> answeredIndices() const;
    QString answeredLine() const;
    StripScrollController *strip() { return &m_strip; }
    const PracticeAnswers &answers() const { return m_answers; }
    std::optional<PracticeStartResponse> session() const { return m_session; }

    // Starts the session once the route's arguments are known (the page sets the route).
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // "Got it" of the daily-limit notice.
    Q_INVOKABLE void closeLimitNotice();
    QCoro::Task<> loadSession();

    // Chooses an option of the current question (by its text, or by its place for keys 1 to 9).
    Q_INVOKABLE void selectAnswer(const QString &option);
    Q_INVOKABLE void selectOptionAt(int index);
    Q_INVOKABLE void goTo(int index);
    Q_INVOKABLE void next() { goTo(m_currentIndex + 1); }
    Q_INVOKABLE void previous() { goTo(m_currentIndex - 1); }
    Q_INVOKABLE void submit();
    QCoro::Task<> submitFlow();
    // The app bar's back arrow: closes the screen at once, in every state.
    Q_INVOKABLE void back();

    // The app's lifecycle: each entry into inactive, hidden or suspended during a session that is
    // not being submitted warns the server and queues the amber bar.
    void applicationStateChanged(Qt::ApplicationState state);

    // "3 questions unanswered. Submit anyway?"
    static QString unansweredText(int unanswered);

Q_SIGNALS:
    void phaseChanged();
    void currentChanged();
    void answersChanged();

private:
    void setPhase(Phase phase);
    void setSubmitting(bool submitting);
    QCoro::Task<> showDailyLimit(QString message);
    int unansweredCount() const;

    Phase m_phase = Loading;
    bool m_started = false;
    bool m_submitting = false;
    bool m_confirming = false;
    QString m_limitMessage;
    std::optional<PracticeStartResponse> m_session;
    int m_currentIndex = 0;
    PracticeAnswers m_answers;
    StripScrollController m_strip;
};
