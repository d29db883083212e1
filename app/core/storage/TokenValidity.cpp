#include "core/storage/TokenValidity.h"

#include <QByteArray>
#include <QStringList>
#include <QStringDecoder>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Base64url payload → standard alphabet, padded by the length's remainder.
QByteArray payloadBytes(QString payload, bool *ok)
{
    payload.replace(u'-', u'+').replace(u'_', u'/');
    switch (payload.size() % 4) {
    case 2: payload += QStringLiteral("=="); break;
    case 3: payload += QStringLiteral("="); break;
    default: break;
    }
    const auto result = QByteArray::fromBase64Encoding(payload.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    // toLatin1 would turn non-Latin-1 characters into '?', which is not Base64 either, but say
    // so explicitly instead of relying on that.
    bool latin = true;
    for (QChar c : payload)
        latin = latin && c.unicode() < 0x80;
    // A length that padding cannot complete (remainder 1) is not Base64.
    *ok = latin && payload.size() % 4 == 0 && result.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
    return result.decoded;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

// nowMs < exp * 1000 without overflowing for very large or negative exp values.
bool beforeExpiry(qint64 nowMs, const nlohmann::json &exp)
{
    constexpr qint64 maxSeconds = std::numeric_limits<qint64>::max() / 1000;
    if (exp.is_number_unsigned()) {
        const auto seconds = exp.get<std::uint64_t>();
        if (seconds > std::uint64_t(maxSeconds))
            return true;
        return nowMs < qint64(seconds) * 1000;
    }
    const auto seconds = exp.get<std::int64_t>();
    if (seconds > maxSeconds)
        return true;
    if (seconds < std::numeric_limits<qint64>::min() / 1000)
        return false;
    return nowMs < seconds * 1000;
}

} // namespace

bool isTokenValidAt(const QString &token, qint64 nowMs)
{
    if (token.isEmpty())
        return false;
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return false;

    bool ok = false;
    const QByteArray bytes = payloadBytes(parts.at(1), &ok);
    if (!ok || !isValidUtf8(bytes))
        return false;

    const auto payload = nlohmann::json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (payload.is_discarded() || !payload.is_object())
        return false;

    const auto exp = payload.find("exp");
    if (exp == payload.end() || exp->is_null())
        return true;
    if (!exp->is_number_integer())
        return false;
    return beforeExpiry(nowMs, *exp);
}
