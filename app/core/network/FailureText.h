#pragma once
#include <QString>

#include <exception>

// What a screen shows for a failure: its text form with every "Exception: " removed.
// Decode and store failures show their own text; nothing else leaks a raw exception.
namespace FailureText {
QString forScreen(std::exception_ptr error);
QString withoutPrefix(QString text);
} // namespace FailureText
