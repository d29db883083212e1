#pragma once
#include <QVariant>
#include <optional>

// Views see an absent optional field as an invalid QVariant (undefined in QML).
template<class T>
QVariant optionalToVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
