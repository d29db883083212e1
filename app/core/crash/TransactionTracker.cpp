/*
 * Keeps at most one open transaction at a time. Each one gets a new trace id, span id and a single
 * sampling decision when it begins. screenShown() closes the current transaction and opens the
 * next, and httpSpan() appends child spans to the open one while it is sampled. finishOpen() turns
 * a sampled transaction into an event built from EventBuilder's base and passes it to the sink;
 * unsampled ones are dropped.
 */
#include "core/crash/TransactionTracker.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
constexpr const char *appStartOp = "app.start.cold";
}

TransactionTracker::TransactionTracker(const EventBuilder &builder, TraceSampler &sampler,
                                       Sink sink)
    : m_builder(builder)
    , m_sampler(sampler)
    , m_sink(std::move(sink))
{
}

// Replaces any open transaction without sending it, so callers finish the previous one first, as
// screenShown() does.
void TransactionTracker::begin(std::string name, std::string op, double startSeconds)
{
    Open open;
    open.name = std::move(name);
    open.op = std::move(op);
    open.traceId = EventBuilder::newEventId();
    open.spanId = EventBuilder::newSpanId();
    open.start = startSeconds;
    open.sampled = m_sampler.sample();
    m_open = std::move(open);
}

void TransactionTracker::beginAppStart(double startSeconds)
{
    begin("app.start", appStartOp, startSeconds);
}

bool TransactionTracker::isAppStartOpen() const
{
    return m_open && m_open->op == appStartOp;
}

void TransactionTracker::screenShown(const QString &name, double nowSeconds)
{
    finishOpen(nowSeconds);
    begin(name.toStdString(), "ui.load", nowSeconds);
}

void TransactionTracker::httpSpan(const QString &method, const QString &path, int status,
                                  qint64 durationMs, double nowSeconds)
{
    // Spans are recorded only while a sampled transaction is open, and at most maxSpans of them;
    // later calls are dropped.
    if (!m_open || !m_open->sampled || m_open->spans.size() >= size_t(maxSpans))
        return;
    // Only the path: a query may hold values that must not leave the device.
    QString cleanPath = path;
    // Cuts the path at the first '?' or '#', so "/a/b?x=1" becomes "/a/b".
    const qsizetype cut = cleanPath.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        cleanPath.truncate(cut);
    const std::string verb = method.toUpper().toStdString();

    nlohmann::ordered_json span;
    span["trace_id"] = m_open->traceId;
    span["span_id"] = EventBuilder::newSpanId();
    span["parent_span_id"] = m_open->spanId;
    span["op"] = "http.client";
    span["description"] = verb + " " + cleanPath.toStdString();
    // Start is derived back from the duration; for example, 250 ms ending at 10.0 gives 9.75.
    // Negative durations count as 0.
    span["start_timestamp"] = nowSeconds - double(std::max<qint64>(0, durationMs)) / 1000.0;
    span["timestamp"] = nowSeconds;
    span["status"] = spanStatus(status);
    span["data"] = {{"http.request.method", verb}, {"http.response.status_code", status}};
    m_open->spans.push_back(std::move(span));
}

void TransactionTracker::finishOpen(double nowSeconds)
{
    if (!m_open)
        return;
    // Clears the open slot before calling the sink, so a sink that begins a new transaction does
    // not see this one still open.
    Open open = std::move(*m_open);
    m_open.reset();
    if (!open.sampled)
        return;
    nlohmann::ordered_json tx = m_builder.base("info");
    // A transaction event carries no level, so the one from base("info") is removed.
    tx.erase("level");
    tx["type"] = "transaction";
    tx["transaction"] = open.name;
    tx["transaction_info"] = {{"source", "component"}};
    tx["start_timestamp"] = open.start;
    // Keeps the end from falling before the start when the clock given goes backwards.
    tx["timestamp"] = std::max(nowSeconds, open.start);
    tx["contexts"]["trace"] = {{"trace_id", open.traceId},
                               {"span_id", open.spanId},
                               {"op", open.op},
                               {"status", "ok"}};
    tx["spans"] = std::move(open.spans);
    m_sink(std::move(tx));
}

std::string TransactionTracker::spanStatus(int httpStatus)
{
    // A status of zero or below means no HTTP response was received.
    if (httpStatus <= 0)
        return "unknown_error";
    if (httpStatus < 400)
        return "ok";
    switch (httpStatus) {
    case 401:
        return "unauthenticated";
    case 403:
        return "permission_denied";
    case 404:
        return "not_found";
    case 409:
        return "already_exists";
    case 429:
        return "resource_exhausted";
    case 501:
        return "unimplemented";
    case 503:
        return "unavailable";
    case 504:
        return "deadline_exceeded";
    default:
        // Unlisted codes fall into two buckets: 418 maps to invalid_argument and 502 to
        // internal_error.
        return httpStatus < 500 ? "invalid_argument" : "internal_error";
    }
}
