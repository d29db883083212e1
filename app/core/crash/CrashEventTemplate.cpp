/*
 * Builds a fatal event ahead of time and cuts its JSON text at placeholder strings, so a crash
 * handler later only writes the pieces and its own values in order. common() makes the shared part
 * and splits it into head, middle and tail; exceptionHead() makes the per-crash exception text up
 * to its stack frames; make() appends that to middle. Both rely on ordered_json keeping keys in
 * insertion order, so a hole set last is dumped last.
 */
#include "core/crash/CrashEventTemplate.h"

namespace {
constexpr const char *timestampHole = "@@TIMESTAMP@@";
constexpr const char *exceptionHole = "@@EXCEPTION@@";
constexpr const char *framesHole = "@@FRAMES@@";

// The hole as it appears in dumped JSON, quotes included, so each cut removes the whole string
// value and not just its letters.
std::string quoted(const char *hole)
{
    return std::string("\"") + hole + "\"";
}
} // namespace

CrashEventTemplate CrashEventTemplate::common(const EventBuilder &builder, const Scrubber &scrubber,
                                              const std::string &eventId)
{
    EventBuilder::Exception exception;
    exception.handled = false;
    nlohmann::ordered_json event = builder.exceptionEvent(exception, {}, "fatal");
    scrubber.scrubJson(event);
    event["event_id"] = eventId;
    event["timestamp"] = timestampHole;
    event["exception"]["values"][0] = exceptionHole;
    if (!builder.debugMeta()["images"].empty())
        event["debug_meta"] = builder.debugMeta();

    // The timestamp must be dumped before the exception for the two cuts to line up, since
    // middle's length is the distance between them.
    const std::string text = event.dump();
    const std::string ts = quoted(timestampHole);
    const std::string ex = quoted(exceptionHole);
    const auto tsAt = text.find(ts);
    const auto exAt = text.find(ex);
    CrashEventTemplate out;
    out.head = text.substr(0, tsAt);
    out.middle = text.substr(tsAt + ts.size(), exAt - tsAt - ts.size());
    // The exception's own text ends right after its frames.
    out.tail = "}" + text.substr(exAt + ex.size());
    return out;
}

std::string CrashEventTemplate::exceptionHead(const Scrubber &scrubber, const std::string &mechanism,
                                              const std::string &type, const std::string &value,
                                              int code)
{
    nlohmann::ordered_json thrown;
    thrown["type"] = type;
    thrown["value"] = value;
    thrown["mechanism"] = {{"type", mechanism}, {"handled", false}};
    scrubber.scrubJson(thrown);
    if (mechanism == "signal")
        thrown["mechanism"]["meta"] = {{"signal", {{"number", code}, {"name", type}}}};
    else if (code != 0)
        thrown["mechanism"]["meta"] = {{"code", code}};
    // Set last so its hole ends the dump: the text is cut to end at "stacktrace":, ready for the
    // handler to write the frames object there.
    thrown["stacktrace"] = framesHole;
    const std::string text = thrown.dump();
    return text.substr(0, text.find(quoted(framesHole)));
}

CrashEventTemplate CrashEventTemplate::make(const EventBuilder &builder, const Scrubber &scrubber,
                                            const std::string &eventId,
                                            const std::string &mechanism, const std::string &type,
                                            const std::string &value, int code)
{
    CrashEventTemplate out = common(builder, scrubber, eventId);
    out.middle += exceptionHead(scrubber, mechanism, type, value, code);
    return out;
}
