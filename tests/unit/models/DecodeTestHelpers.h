#pragma once
#include "core/json/DecodeError.h"
#include "core/json/JsonObjectReader.h"

#include <QByteArray>
#include <QTest>
#include <nlohmann/json.hpp>

// Test JSON is written as text so a row reads like the reply it stands for.
inline nlohmann::ordered_json json(const QByteArray &text)
{
    return nlohmann::ordered_json::parse(text.toStdString());
}

// Runs `decode` and returns the DecodeError text, or an empty string if nothing was thrown.
template<class Fn>
QString decodeFailure(Fn decode)
{
    try {
        decode();
    } catch (const DecodeError &error) {
        return error.message();
    }
    return {};
}

// A list of records under `key` of a reply, as the services read it.
template<class T>
QList<T> listUnder(const QByteArray &reply, std::string_view key)
{
    const auto parsed = json(reply);
    return JsonObjectReader(parsed).records<T>(key);
}
