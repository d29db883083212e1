#pragma once
#include "core/crash/CrashReportingOptions.h"
#include "core/crash/EventBuilder.h"
#include "core/crash/EventOutbox.h"
#include "core/crash/Scrubber.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Builds an error event, scrubs it and stores it in the outbox at once, so that it survives
// whatever happens next. Safe to call from any thread; never throws.
class EventRecorder
{
public:
    EventRecorder(const CrashReportingOptions &options, std::shared_ptr<Scrubber> scrubber);

    struct Stored {
        std::string eventId;
        QByteArray payload; // the scrubbed event JSON
        QString file;       // empty if it could not be written
    };
    std::optional<Stored> record(const EventBuilder::Exception &exception,
                                 nlohmann::ordered_json frames, const std::string &level);

    const EventBuilder &builder() const { return m_builder; }
    Scrubber &scrubber() { return *m_scrubber; }
    std::shared_ptr<Scrubber> sharedScrubber() const { return m_scrubber; }
    EventOutbox &outbox() { return m_outbox; }

private:
    EventBuilder m_builder;
    std::shared_ptr<Scrubber> m_scrubber;
    EventOutbox m_outbox;
};
