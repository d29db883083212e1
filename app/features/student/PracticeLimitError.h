#pragma once
#include <QString>

#include <exception>
#include <string>

// The server refused a practice start because the student's daily limit is reached. Not a
// ServiceError, so a caller can tell the limit apart from every other failure; message() is
// what the student is shown.
class PracticeLimitError : public std::exception
{
public:
    explicit PracticeLimitError(QString message) : m_message(std::move(message)), m_what(m_message.toStdString()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    QString m_message;
    std::string m_what;
};
