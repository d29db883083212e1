/*
 * Tracks whether the system prefers a dark colour scheme and signals each change. The constructor
 * checks an environment override first. When the override is set, the watcher never reads the
 * system, and setDark() ignores every later report, so the value stays fixed. Otherwise it reads
 * the current setting once and then listens for changes. On Linux it listens for the portal's
 * SettingChanged signal. On Windows it watches application theme and palette events, each of which
 * triggers a fresh registry read. Every path ends in setDark(), which emits only on a real change.
 */
#include "core/theme/ColorSchemeWatcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#ifdef Q_OS_LINUX
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");

// The portal's colour-scheme value: 1 prefers dark, 2 prefers light, 0 no preference.
bool portalValueIsDark(QVariant value)
{
    // Read() wraps the value in one extra variant layer.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    // Any other number, or a value that cannot convert (toUInt gives 0), yields false, so no
    // preference reads as light.
    return value.toUInt() == 1;
}
} // namespace

ColorSchemeWatcher::ColorSchemeWatcher(QObject *parent) : QObject(parent)
{
    // Lower-cased first, so "Dark" or "LIGHT" also force a theme; any other value is ignored and
    // the system is followed.
    const QByteArray forced = qgetenv("KESTROVA_THEME").toLower();
    if (forced == "dark" || forced == "light") {
        m_forced = true;
        m_dark = forced == "dark";
        return;
    }
    readSystemSetting();
#ifdef Q_OS_LINUX
    QDBusConnection::sessionBus().connect(portalService, portalPath, portalSettings,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
#endif
#ifdef Q_OS_WIN
    // An application-wide filter sees every event of the app: only Windows needs it.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
#endif
}

void ColorSchemeWatcher::readSystemSetting()
{
#if defined(Q_OS_WIN)
    const QSettings personalize(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    // A missing value defaults to 1, which is light; only an explicit 0 means dark.
    setDark(personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0);
#elif defined(Q_OS_LINUX)
    auto message = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings,
                                                  QStringLiteral("Read"));
    message << appearance << colorScheme;
    // Asynchronous: start-up never waits on the portal; a missing portal means light.
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        // deleteLater rather than delete, because the watcher is still emitting finished while
        // this handler runs.
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        // On an error, such as no portal or the 2000 ms timeout, m_dark keeps its value, which is
        // false (light) at start.
        if (!reply.isError())
            setDark(portalValueIsDark(QVariant::fromValue(reply.value())));
    });
#endif
}

void ColorSchemeWatcher::onPortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    if (group == appearance && key == colorScheme)
        setDark(portalValueIsDark(value.variant()));
}

bool ColorSchemeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // Windows announces a changed apps setting as a theme/palette change.
    if (watched == QCoreApplication::instance()
        && (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange))
        readSystemSetting();
    // Never consumes the event; it goes on to its normal handling.
    return QObject::eventFilter(watched, event);
}

void ColorSchemeWatcher::setDark(bool dark)
{
    // Equal values emit nothing, so repeated theme events that re-read an unchanged setting cause
    // no signal.
    if (m_forced || dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT prefersDarkChanged(dark);
}
