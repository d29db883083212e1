#pragma once
#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Reads an envelope as the report service would: a header line, then per item a header line
// whose "length" says how many payload bytes follow.
struct EnvelopeItem {
    nlohmann::json header;
    QByteArray payload;
    nlohmann::json json() const { return nlohmann::json::parse(payload.toStdString()); }
};

struct ParsedEnvelope {
    nlohmann::json header;
    std::vector<EnvelopeItem> items;

    // Fails (nullopt, with `error` set) on anything malformed.
    static std::optional<ParsedEnvelope> parse(const QByteArray &bytes, QString *error);
};
