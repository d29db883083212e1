#pragma once
#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

struct CrashReportingOptions {
    QString dsn; // empty: crash reporting is off, nothing is sent or written
    double tracesSampleRate = 0.2;
    QString environment = QStringLiteral("production");
    QString appName = QStringLiteral("Kestrova");
    QString appVersion;
    // Where unsent events wait; empty: "crash-reports" in the app's data directory.
    QString storageDir;
    // Trusted besides the system store (development builds and tests only). The file is
    // read when the first report is sent (the TLS backend needs the application object).
    QList<QSslCertificate> extraCaCertificates;
    QString extraCaFile;
    std::optional<std::uint64_t> samplerSeed; // fixed only in tests
    bool installCrashHandlers = true; // signals, std::terminate, qFatal
    // A screen's transaction ends at the next screen or after this long without activity.
    std::chrono::milliseconds transactionIdleTimeout{5000};
    // After a failed send, the next try in this run.
    std::chrono::milliseconds retryDelay{std::chrono::minutes(5)};
    QDateTime startTime = QDateTime::currentDateTimeUtc();

    // The build settings, with the development environment overrides where the build allows.
    static CrashReportingOptions fromBuildSettings();
    QString resolvedStorageDir() const;
    QString release() const; // "kestrova@VERSION"
};
