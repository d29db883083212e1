#pragma once
#include <QString>

// A Qt message handler that replaces every known secret (the session token) in a log line with
// "[redacted]" before the line goes on to the previous handler.
namespace LogRedactor {
void install();
void addSecret(const QString &secret);
QString redact(QString message);
} // namespace LogRedactor
