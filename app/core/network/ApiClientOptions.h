#pragma once
#include <QList>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>

// The client's base options. Production takes them from the build settings; tests point the
// client at their own server and shorten the waits.
struct ApiClientOptions
{
    QUrl baseUrl;
    // Trusted besides the system store (the reference service's CA in development builds).
    QList<QSslCertificate> extraCaCertificates;
    // Longest wait until the request is sent (connection and TLS handshake included).
    std::chrono::milliseconds connectTimeout{30000};
    // Longest wait for the reply after the request was sent, and longest pause within its body.
    std::chrono::milliseconds receiveTimeout{30000};

    static ApiClientOptions fromBuildSettings();
};
