#include "core/crash/CrashEventTemplate.h"

namespace {
constexpr const char *timestampHole = "@@TIMESTAMP@@";
constexpr const char *framesHole = "@@FRAMES@@";
} // namespace

CrashEventTemplate CrashEventTemplate::make(const EventBuilder &builder, const Scrubber &scrubber,
                                            const std::string &eventId,
                                            const std::string &mechanism, const std::string &type,
                                            const std::string &value, int code)
{
    EventBuilder::Exception exception;
    exception.type = type;
    exception.value = value;
    exception.mechanism = mechanism;
    exception.handled = false;
    nlohmann::ordered_json event = builder.exceptionEvent(exception, {}, "fatal");
    scrubber.scrubJson(event);
    event["event_id"] = eventId;
    event["timestamp"] = timestampHole;
    auto &thrown = event["exception"]["values"][0];
    if (mechanism == "signal")
        thrown["mechanism"]["meta"] = {{"signal", {{"number", code}, {"name", type}}}};
    else if (code != 0)
        thrown["mechanism"]["meta"] = {{"code", code}};
    thrown["stacktrace"] = framesHole;
    if (!builder.debugMeta()["images"].empty())
        event["debug_meta"] = builder.debugMeta();

    const std::string text = event.dump();
    const std::string ts = std::string("\"") + timestampHole + "\"";
    const std::string fr = std::string("\"") + framesHole + "\"";
    const auto tsAt = text.find(ts);
    const auto frAt = text.find(fr);
    CrashEventTemplate out;
    out.head = text.substr(0, tsAt);
    out.middle = text.substr(tsAt + ts.size(), frAt - tsAt - ts.size());
    out.tail = text.substr(frAt + fr.size());
    return out;
}
