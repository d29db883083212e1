/*
 * Builds, scrubs and persists one error event per record() call. The returned Stored keeps the id
 * and payload even when the file could not be written, so the caller can still send it from
 * memory.
 */
#include "core/crash/EventRecorder.h"

EventRecorder::EventRecorder(const CrashReportingOptions &options,
                             std::shared_ptr<Scrubber> scrubber)
    : m_builder(options)
    , m_scrubber(std::move(scrubber))
    , m_outbox(options.resolvedStorageDir())
{
}

std::optional<EventRecorder::Stored> EventRecorder::record(const EventBuilder::Exception &exception,
                                                           nlohmann::ordered_json frames,
                                                           const std::string &level)
{
    try {
        nlohmann::ordered_json event = m_builder.exceptionEvent(exception, std::move(frames), level);
        m_scrubber->scrubJson(event);
        Stored stored;
        stored.eventId = event["event_id"].get<std::string>();
        // Invalid UTF-8 is replaced rather than thrown on, so odd exception messages still
        // serialise.
        stored.payload = QByteArray::fromStdString(
            event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
        stored.file = m_outbox.store(stored.eventId, stored.payload);
        return stored;
    } catch (...) {
        return std::nullopt; // a report that cannot be made is dropped, never rethrown
    }
}
