#include "EnvelopeReader.h"

std::optional<ParsedEnvelope> ParsedEnvelope::parse(const QByteArray &bytes, QString *error)
{
    auto fail = [&](const QString &why) -> std::optional<ParsedEnvelope> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    ParsedEnvelope out;
    qsizetype pos = bytes.indexOf('\n');
    if (pos < 0)
        return fail(QStringLiteral("no header line"));
    out.header = nlohmann::json::parse(bytes.left(pos).toStdString(), nullptr, false);
    if (!out.header.is_object())
        return fail(QStringLiteral("header is not a JSON object"));
    ++pos;
    while (pos < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            return fail(QStringLiteral("item header without newline"));
        EnvelopeItem item;
        item.header = nlohmann::json::parse(bytes.mid(pos, end - pos).toStdString(), nullptr, false);
        if (!item.header.is_object() || !item.header.contains("length")
            || !item.header["length"].is_number_unsigned())
            return fail(QStringLiteral("item header without length"));
        const auto length = qsizetype(item.header["length"].get<std::size_t>());
        if (end + 1 + length > bytes.size())
            return fail(QStringLiteral("payload shorter than its length"));
        item.payload = bytes.mid(end + 1, length);
        pos = end + 1 + length;
        if (pos < bytes.size()) {
            if (bytes.at(pos) != '\n')
                return fail(QStringLiteral("payload longer than its length"));
            ++pos;
        }
        out.items.push_back(std::move(item));
    }
    if (out.items.empty())
        return fail(QStringLiteral("no items"));
    return out;
}
