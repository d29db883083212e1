#pragma once
#include "core/crash/EventBuilder.h"
#include "core/crash/TraceSampler.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

// Performance transactions: app start (until the first screen), then one per screen shown,
// each holding the HTTP calls made while it was open as spans. The sampler decides once per
// transaction; unsampled ones collect nothing. Finished transactions go to the sink.
class TransactionTracker
{
public:
    using Sink = std::function<void(nlohmann::ordered_json transaction)>;
    static constexpr int maxSpans = 100;

    TransactionTracker(const EventBuilder &builder, TraceSampler &sampler, Sink sink);

    void beginAppStart(double startSeconds);
    void screenShown(const QString &name, double nowSeconds);
    void httpSpan(const QString &method, const QString &path, int status, qint64 durationMs,
                  double nowSeconds);
    void finishOpen(double nowSeconds);
    bool isAppStartOpen() const;
    bool hasOpen() const { return m_open.has_value(); }

    static std::string spanStatus(int httpStatus);

private:
    struct Open {
        std::string name;
        std::string op;
        std::string traceId;
        std::string spanId;
        double start = 0;
        bool sampled = false;
        nlohmann::ordered_json spans = nlohmann::ordered_json::array();
    };
    void begin(std::string name, std::string op, double startSeconds);

    const EventBuilder &m_builder;
    TraceSampler &m_sampler;
    Sink m_sink;
    std::optional<Open> m_open;
};
