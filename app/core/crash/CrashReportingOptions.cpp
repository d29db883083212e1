/*
 * Fills crash-reporting options from compile-time build settings and works out the derived storage
 * path and release name.
 */
#include "core/crash/CrashReportingOptions.h"

#include "BuildSettings.h"

#include <QStandardPaths>

CrashReportingOptions CrashReportingOptions::fromBuildSettings()
{
    CrashReportingOptions options;
    options.dsn = QString::fromUtf8(BuildSettings::crashDsn);
    options.tracesSampleRate = BuildSettings::tracesSampleRate;
    options.environment = QString::fromUtf8(BuildSettings::environment);
    options.appVersion = QString::fromUtf8(BuildSettings::appVersion);

    options.extraCaFile = QString::fromUtf8(BuildSettings::devCaFile);
    // Checked at compile time: only builds with development overrides read the environment, which
    // then replaces the DSN and the extra CA file.
    if constexpr (BuildSettings::devOverrides) {
        if (qEnvironmentVariableIsSet("KESTROVA_CRASH_DSN"))
            options.dsn = qEnvironmentVariable("KESTROVA_CRASH_DSN");
        if (qEnvironmentVariableIsSet("KESTROVA_DEV_CA_FILE"))
            options.extraCaFile = qEnvironmentVariable("KESTROVA_DEV_CA_FILE");
    }
    // A release build has no development CA file: it trusts the system store only.
    return options;
}

QString CrashReportingOptions::resolvedStorageDir() const
{
    // An explicit directory wins; otherwise "crash-reports" under the writable app data location.
    if (!storageDir.isEmpty())
        return storageDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/crash-reports");
}

QString CrashReportingOptions::release() const
{
    // An empty appVersion still yields the prefix followed by "@".
    return QStringLiteral("kestrova@") + appVersion;
}
