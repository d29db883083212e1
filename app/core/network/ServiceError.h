#pragma once
#include "core/network/ErrorText.h"

#include <QString>

#include <stdexcept>

// The failure of a service call, with one message for the user. Its text form is
// "Exception: " + message; screens show it through ErrorText, which drops that marker.
class ServiceError : public std::runtime_error
{
public:
    explicit ServiceError(QString message)
        : std::runtime_error((ErrorText::marker + message).toStdString()), m_message(std::move(message))
    {}

    const QString &message() const { return m_message; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    QString m_message;
};
