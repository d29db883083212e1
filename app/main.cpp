#include "core/crash/CrashReporting.h"
#include "core/crash/GuardedApplication.h"
#include "core/data/DataScope.h"
#include "core/network/ApiClient.h"
#include "core/theme/AppTheme.h"
#include "core/network/QmlNetworkAccessFactory.h"
#include "core/utils/LogRedactor.h"
#include "core/utils/StartupTrace.h"
#include "shell/AppIdentity.h"
#include "shell/AppWiring.h"
#include "shell/StartupFrames.h"
#include "features/student/attempt/DevAttemptOpener.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kestrova_CorePlugin)
Q_IMPORT_QML_PLUGIN(KestrovaPlugin)

int main(int argc, char *argv[])
{
    StartupTrace::begin(); // a development trace, off unless its logging category is on
    // Crash reporting first (it returns at once; sending starts with the event loop), so that
    // whatever happens from here on is reported.
    QCoreApplication::setApplicationName(QStringLiteral("Kestrova"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kestrova"));
    CrashReporting::init();
    LogRedactor::install();
    StartupTrace::mark("crash reporting");

    // Whatever an event handler throws is reported there, never thrown through the event loop.
    GuardedApplication<QGuiApplication> app(argc, argv);
    StartupTrace::mark("application");
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrova"));
    AppIdentity::apply();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    AppTheme::loadFonts();
    StartupTrace::mark("fonts");

    // Every cached data source of the app lives here until the session ends.
    DataScope dataScope;
    // The wiring: the navigator finds screens in the screen table, and a 401 ends the session.
    AppWiring::install();

    // Pictures load with the same TLS trust, redirect and HSTS rules as the API client.
    // (Declared before the engine, which must not outlive it.)
    QmlNetworkAccessFactory pictureNetwork(ApiClient::client().options());
    QQmlApplicationEngine engine;
    engine.setNetworkAccessManagerFactory(&pictureNetwork);
    // Qt 6.4 does not look in the resource prefix of our modules by itself.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    StartupTrace::mark("QML engine");
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Kestrova/shell/KestrovaApp.qml")));
    StartupTrace::mark("root view");
    StartupFrames::watch(engine);
    DevAttemptOpener::install(QCoreApplication::arguments());
    const int code = app.exec();
    CrashReporting::shutdown();
    return code;
}
