#pragma once
#include "core/crash/CrashReportingOptions.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

// Builds report events: the common fields (release, environment, OS and app contexts, SDK)
// and exception events. Holds no user identity and adds none.
class EventBuilder
{
public:
    explicit EventBuilder(const CrashReportingOptions &options);

    static std::string newEventId(); // 32 hex digits
    static std::string newSpanId();  // 16 hex digits
    static double nowSeconds();
    static double toSeconds(const QDateTime &time);

    nlohmann::ordered_json base(const std::string &level) const;

    struct Exception {
        std::string type;
        std::string value;
        std::string mechanism; // how it reached us: "fire_and_forget", "terminate", ...
        bool handled = true;
        std::string where;
    };
    nlohmann::ordered_json exceptionEvent(const Exception &exception,
                                          nlohmann::ordered_json frames,
                                          const std::string &level = "error") const;

    // Type and message of a caught exception (never throws).
    static Exception describe(std::exception_ptr error);

    QDateTime startTime() const { return m_startTime; }
    // {"images":[...]} of the modules loaded when the builder was made.
    const nlohmann::ordered_json &debugMeta() const { return m_debugMeta; }

private:
    std::string m_release;
    std::string m_environment;
    QDateTime m_startTime;
    nlohmann::ordered_json m_contexts;
    nlohmann::ordered_json m_debugMeta;
};
