/*
 * Builds the client's options from compile-time build settings and turns them into the TLS
 * configuration that requests use; the CA file is read only when tlsConfiguration() is called.
 */
#include "core/network/ApiClientOptions.h"

#include "BuildSettings.h"

ApiClientOptions ApiClientOptions::fromBuildSettings()
{
    ApiClientOptions options;
    options.baseUrl = QUrl(QString::fromUtf8(BuildSettings::apiBaseUrl));
    // Only development builds may trust an extra CA; release builds trust the system store alone.
    if constexpr (BuildSettings::devOverrides) {
        QString caFile = QString::fromUtf8(BuildSettings::devCaFile);
        if (qEnvironmentVariableIsSet("KESTROVA_API_BASE_URL"))
            options.baseUrl = QUrl(qEnvironmentVariable("KESTROVA_API_BASE_URL"));
        if (qEnvironmentVariableIsSet("KESTROVA_DEV_CA_FILE"))
            caFile = qEnvironmentVariable("KESTROVA_DEV_CA_FILE");
        options.extraCaFile = caFile;
    }
    return options;
}

QSslConfiguration ApiClientOptions::tlsConfiguration() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = extraCaCertificates;
    // A file that yields no certificates adds none, leaving the system store as the only trust.
    if (!extraCaFile.isEmpty())
        cas += QSslCertificate::fromPath(extraCaFile, QSsl::Pem);
    if (!cas.isEmpty())
        tls.addCaCertificates(cas);
    return tls;
}
