#pragma once
#include "core/crash/CrashReporter.h"
#include "core/crash/CrashReportingOptions.h"
#include "core/crash/Dsn.h"
#include "core/crash/Envelope.h"
#include "core/crash/EventRecorder.h"
#include "core/crash/RateLimits.h"
#include "core/crash/TraceSampler.h"
#include "core/crash/TransactionTracker.h"

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <deque>
#include <memory>

class EnvelopeTransport;

// Our crash reporter: error events are stored in the outbox first and sent one envelope at a
// time; sampled transactions are sent from memory. Sending starts once the event loop runs and
// never blocks the caller. Failures keep the events for a later try or start.
class HttpCrashReporter : public QObject, public CrashReporter
{
    Q_OBJECT

public:
    HttpCrashReporter(CrashReportingOptions options, Dsn dsn,
                      std::shared_ptr<EventRecorder> recorder = nullptr,
                      QObject *parent = nullptr);
    ~HttpCrashReporter() override;

    // Takes up the events left by earlier runs and starts sending when the event loop runs.
    void start();

    void captureException(std::exception_ptr error, const char *where) override;
    void screenShown(const QString &name) override;
    void httpSpan(const QString &method, const QString &pathWithoutQuery, int status,
                  qint64 durationMs) override;
    void addSecret(const QString &secret) override;

    // Ends the open transaction now (it would otherwise end when idle).
    void finishTransaction();
    bool isSending() const { return m_draining; }
    int queuedCount() const { return int(m_queue.size()); }
    static constexpr int maxQueuedTransactions = 50;

signals:
    // One send finished; status 0 when no HTTP reply came.
    void sendFinished(int status, bool delivered);

private:
    struct Pending {
        ItemKind kind;
        std::string eventId;
        QByteArray payload;
        QString file; // outbox file of an error event, removed once it is delivered
    };
    void enqueue(Pending item);
    void scheduleDrain(std::chrono::milliseconds delay);
    QCoro::Task<> drain();
    void onTransaction(nlohmann::ordered_json transaction);
    void touchTransaction();
    template<typename F>
    void onOwnThread(F &&f);

    CrashReportingOptions m_options;
    Dsn m_dsn;
    std::string m_dsnText;
    std::shared_ptr<EventRecorder> m_recorder;
    TraceSampler m_sampler;
    TransactionTracker m_tracker;
    RateLimits m_limits;
    EnvelopeTransport *m_transport = nullptr;
    std::deque<Pending> m_queue;
    QTimer m_drainTimer;
    QTimer m_idleTimer;
    bool m_draining = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
