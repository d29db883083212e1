/*
 * Sends stored error events and sampled transactions to the report service, one envelope at a
 * time. Items enter m_queue from earlier runs through start(), from captureException() once
 * EventRecorder has written them to disk, and from the tracker's transaction callback. enqueue()
 * bounds the queue and arms a single-shot timer that runs drain(). drain() is the only sender: it
 * honours rate limits, drops outbox files once an item is delivered or refused, and reschedules
 * itself after retryable failures.
 */
#include "core/crash/HttpCrashReporter.h"
#include "core/crash/EnvelopeTransport.h"
#include "core/crash/StackCapture.h"

#include <QThread>

#include <algorithm>

using namespace std::chrono_literals;

namespace {
constexpr auto appStartLimit = 60s; // an app start not ended by a first screen
}

HttpCrashReporter::HttpCrashReporter(CrashReportingOptions options, Dsn dsn,
                                     std::shared_ptr<EventRecorder> recorder, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_dsn(std::move(dsn))
    , m_dsnText(m_dsn.toString().toStdString())
    , m_recorder(recorder ? std::move(recorder)
                          : std::make_shared<EventRecorder>(m_options, std::make_shared<Scrubber>()))
    , m_sampler(m_options.tracesSampleRate, m_options.samplerSeed)
    , m_tracker(m_recorder->builder(), m_sampler,
                [this](nlohmann::ordered_json tx) { onTransaction(std::move(tx)); })
{
    m_drainTimer.setSingleShot(true);
    connect(&m_drainTimer, &QTimer::timeout, this, [this] { drain(); });
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] { finishTransaction(); });
    // The app-start transaction opens at the process start time from the options, not at
    // construction.
    m_tracker.beginAppStart(EventBuilder::toSeconds(m_options.startTime));
}

HttpCrashReporter::~HttpCrashReporter()
{
    // Sends still waiting wake up to find the reporter gone; stored events stay on disk.
    *m_alive = false;
    // Aborting completes each in-flight send(); drain() then sees the flag false and returns
    // without touching members.
    if (m_transport)
        m_transport->abortAll();
}

template<typename F>
void HttpCrashReporter::onOwnThread(F &&f)
{
    // Runs inline on the reporter's thread and is queued to it otherwise, so these calls change
    // the queue and tracker on that thread.
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void HttpCrashReporter::start()
{
    EventOutbox &outbox = m_recorder->outbox();
    outbox.tidy();
    for (const QString &file : outbox.pending()) {
        // Skipping files already queued makes a second start() harmless.
        const bool queued = std::any_of(m_queue.begin(), m_queue.end(),
                                        [&](const Pending &p) { return p.file == file; });
        if (queued)
            continue;
        const QByteArray payload = outbox.read(file);
        // Parsed without exceptions: a truncated or garbled file comes back discarded instead of
        // throwing.
        const auto event = nlohmann::ordered_json::parse(payload.toStdString(), nullptr, false);
        if (event.is_discarded() || !event.is_object() || !event.contains("event_id")
            || !event["event_id"].is_string()) {
            outbox.remove(file); // cut short by a crash while it was written
            continue;
        }
        m_queue.push_back({ItemKind::Event, event["event_id"].get<std::string>(), payload, file});
    }
    if (!m_queue.empty())
        scheduleDrain(0ms);
    m_idleTimer.start(appStartLimit);
}

void HttpCrashReporter::captureException(std::exception_ptr error, const char *where)
{
    EventBuilder::Exception exception = EventBuilder::describe(error);
    exception.mechanism = "boundary";
    exception.handled = true;
    exception.where = where ? where : "";
    // Recording happens on the calling thread before any hop, so the event is on disk even if the
    // queued call never runs.
    auto stored = m_recorder->record(exception, StackCapture::currentFrames(2), "error");
    if (!stored)
        return;
    onOwnThread([this, s = std::move(*stored)] {
        enqueue({ItemKind::Event, s.eventId, s.payload, s.file});
    });
}

void HttpCrashReporter::screenShown(const QString &name)
{
    const double now = EventBuilder::nowSeconds();
    onOwnThread([this, name, now] {
        m_tracker.screenShown(name, now);
        touchTransaction();
    });
}

void HttpCrashReporter::httpSpan(const QString &method, const QString &pathWithoutQuery,
                                 int status, qint64 durationMs)
{
    const double now = EventBuilder::nowSeconds();
    onOwnThread([this, method, pathWithoutQuery, status, durationMs, now] {
        m_tracker.httpSpan(method, pathWithoutQuery, status, durationMs, now);
        // Spans during app start do not extend the idle timer; the 60-second limit governs that
        // phase.
        if (!m_tracker.isAppStartOpen())
            touchTransaction();
    });
}

void HttpCrashReporter::addSecret(const QString &secret)
{
    m_recorder->scrubber().addSecret(secret);
}

void HttpCrashReporter::finishTransaction()
{
    m_idleTimer.stop();
    m_tracker.finishOpen(EventBuilder::nowSeconds());
}

void HttpCrashReporter::touchTransaction()
{
    // Each touch pushes the end of an open transaction out by transactionIdleTimeout.
    if (m_tracker.hasOpen())
        m_idleTimer.start(m_options.transactionIdleTimeout);
}

void HttpCrashReporter::onTransaction(nlohmann::ordered_json transaction)
{
    if (m_limits.isLimited(Envelope::rateCategory(ItemKind::Transaction)))
        return;
    try {
        m_recorder->scrubber().scrubJson(transaction);
        const std::string id = transaction["event_id"].get<std::string>();
        enqueue({ItemKind::Transaction, id,
                 QByteArray::fromStdString(transaction.dump(
                     -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
                 {}});
    } catch (...) {
    }
}

void HttpCrashReporter::enqueue(Pending item)
{
    // Bounded in memory as on disk: drop the oldest of the same kind.
    const int limit = item.kind == ItemKind::Event ? EventOutbox::capacity : maxQueuedTransactions;
    int count = 0;
    for (const Pending &p : m_queue)
        count += p.kind == item.kind ? 1 : 0;
    // Example: 30 events queued while draining; the front one is being sent, so the second is
    // erased to make room.
    if (count >= limit) {
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            // The one being sent (at the front while draining) stays.
            if (it->kind == item.kind && !(m_draining && it == m_queue.begin())) {
                m_queue.erase(it);
                break;
            }
        }
    }
    m_queue.push_back(std::move(item));
    if (!m_draining)
        scheduleDrain(0ms);
}

void HttpCrashReporter::scheduleDrain(std::chrono::milliseconds delay)
{
    // An earlier deadline wins: with 200 ms left, a request for 0 ms restarts the timer, but with
    // 0 ms left a request for 5 s is ignored.
    if (m_drainTimer.isActive() && m_drainTimer.remainingTimeAsDuration() <= delay)
        return;
    m_drainTimer.start(delay);
}

QCoro::Task<> HttpCrashReporter::drain()
{
    // A timer firing while a send is awaited returns at once here.
    if (m_draining)
        co_return;
    m_draining = true;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        while (!m_queue.empty()) {
            // Copied, because enqueue() may erase entries while the send is awaited.
            const Pending item = m_queue.front();
            const std::string category = Envelope::rateCategory(item.kind);
            if (const auto until = m_limits.limitedUntil(category)) {
                if (item.kind == ItemKind::Transaction) {
                    m_queue.pop_front();
                    continue;
                }
                // Errors wait (on disk) until the service takes them again.
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                    *until - RateLimits::Clock::now());
                // At least 1 ms, so a deadline already passed goes through the timer instead of
                // looping here.
                scheduleDrain(std::max(wait, 1ms));
                break;
            }
            // Made on first use: loading the TLS trust store takes longer than start-up may.
            if (!m_transport)
                m_transport = new EnvelopeTransport(m_dsn, m_options.extraCaCertificates,
                                                    m_options.extraCaFile, this);
            const QByteArray envelope =
                Envelope::build(item.eventId, m_dsnText, item.kind, item.payload);
            const EnvelopeTransport::Result result = co_await m_transport->send(envelope);
            // The reporter may have been destroyed during the await; this local copy of the flag
            // outlives it.
            if (!*alive)
                co_return;
            m_limits.update(result.status, result.retryAfter, result.rateLimits);
            const bool delivered = result.delivered();
            // The front may have been replaced while we waited (bounded queue); find ours.
            auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const Pending &p) {
                return p.eventId == item.eventId && p.kind == item.kind;
            });
            // No reply, 5xx, 408, 429 and 3xx count as retryable; any other failure is final.
            const bool retryLater = !delivered
                                    && (result.transportError || result.status >= 500
                                        || result.status == 408 || result.status == 429
                                        || (result.status >= 300 && result.status < 400));
            // Transactions leave the queue after one attempt, whatever the result.
            if (delivered || !retryLater || item.kind == ItemKind::Transaction) {
                // Delivered, or refused for good (4xx): it must not come back.
                if (!item.file.isEmpty())
                    m_recorder->outbox().remove(item.file);
                if (it != m_queue.end())
                    m_queue.erase(it);
            }
            emit sendFinished(result.status, delivered);
            // A 429 skips the fixed retry delay and goes round again, so the next pass checks the
            // limits that update() has just been given.
            if (!delivered && retryLater && result.status != 429) {
                scheduleDrain(m_options.retryDelay);
                break;
            }
        }
    } catch (...) {
        // Never let a reporting fault reach the event loop.
    }
    // Cleared after a break, an empty queue or the catch; the two co_returns leave it untouched.
    m_draining = false;
}
