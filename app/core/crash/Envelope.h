#pragma once
#include <QByteArray>

#include <string>

enum class ItemKind { Event, Transaction };

// One envelope with one item: a header line, an item header line with the payload's length
// in bytes, then the payload.
namespace Envelope {
QByteArray build(const std::string &eventId, const std::string &dsn, ItemKind kind,
                 const QByteArray &payload);
const char *itemType(ItemKind kind);    // "event" / "transaction"
const char *rateCategory(ItemKind kind); // "error" / "transaction"
} // namespace Envelope
