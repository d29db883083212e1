#pragma once
#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>

// The client's base options. Production takes them from the build settings; tests point the
// client at their own server and shorten the waits.
struct ApiClientOptions
{
    QUrl baseUrl;
    // Trusted besides the system store (the reference service's CA in development builds).
    QList<QSslCertificate> extraCaCertificates;
    // A PEM file of more such CAs (development builds), read when the first TLS configuration is
    // made: reading certificates loads the TLS library, which nothing needs before the first request.
    QString extraCaFile;
    // Longest wait until the request is sent (connection and TLS handshake included).
    std::chrono::milliseconds connectTimeout{30000};
    // Longest wait for the reply after the request was sent, and longest pause within its body.
    std::chrono::milliseconds receiveTimeout{30000};

    static ApiClientOptions fromBuildSettings();
    // The system store plus the extra CAs above (loads the TLS library).
    QSslConfiguration tlsConfiguration() const;
};
