#pragma once
#include <QString>
#include <QtGlobal>

// Judges only the token's "exp" claim; the signature is the server's business.
// A token without "exp" (or with "exp": null) never expires on the device.
bool isTokenValidAt(const QString &token, qint64 nowMs);
