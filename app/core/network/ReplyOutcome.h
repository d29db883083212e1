#pragma once
#include "core/network/HttpFailure.h"

#include <QByteArray>
#include <QNetworkReply>

#include <chrono>
#include <optional>

// Why our own timers cut a reply short (Qt reports every abort as OperationCanceledError).
enum class ReplyExpiry { None, Connect, Receive };

// Classifies a finished reply. Success is decided on error() first: a reply cut short still
// reports status 200, with RemoteHostClosedError. nullopt: the call succeeded with a 2xx.
std::optional<HttpFailure> classifyReply(QNetworkReply::NetworkError error, int status,
                                         const QByteArray &body, ReplyExpiry expiry,
                                         std::chrono::milliseconds connectTimeout,
                                         std::chrono::milliseconds receiveTimeout);
