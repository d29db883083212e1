#pragma once
#include "core/network/ApiClient.h"
#include "support/FakeHttpsServer.h"

#include <QSslCertificate>

namespace TestSupport {

// Client options that reach the fake server and trust its throw-away CA; callers add timeouts.
inline ApiClientOptions clientOptionsFor(const FakeHttpsServer &server)
{
    ApiClientOptions options;
    options.baseUrl = server.baseUrl();
    options.extraCaCertificates = QSslCertificate::fromData(server.caPem(), QSsl::Pem);
    return options;
}

} // namespace TestSupport
