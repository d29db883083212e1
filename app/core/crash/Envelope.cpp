/*
 * Serialises one payload as an upload envelope: a header line with the event id, DSN and send
 * time, an item line, then the payload, each ending in a newline.
 */
#include "core/crash/Envelope.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace Envelope {

const char *itemType(ItemKind kind)
{
    return kind == ItemKind::Event ? "event" : "transaction";
}

const char *rateCategory(ItemKind kind)
{
    return kind == ItemKind::Event ? "error" : "transaction";
}

QByteArray build(const std::string &eventId, const std::string &dsn, ItemKind kind,
                 const QByteArray &payload)
{
    nlohmann::ordered_json header;
    header["event_id"] = eventId;
    header["dsn"] = dsn;
    header["sent_at"] =
        QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
    nlohmann::ordered_json item;
    item["type"] = itemType(kind);
    // Byte length of the payload, so the receiver can read it without relying on the newline.
    item["length"] = payload.size();
    item["content_type"] = "application/json";

    QByteArray out = QByteArray::fromStdString(header.dump());
    out += '\n';
    out += QByteArray::fromStdString(item.dump());
    out += '\n';
    out += payload;
    out += '\n';
    return out;
}

} // namespace Envelope
