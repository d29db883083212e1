#include "core/theme/AppTheme.h"
#include "core/theme/ColorSchemeWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>

// A desktop portal's Settings interface on the test's private session bus, as the desktop would
// offer it: Read() answers the colour scheme (a variant in a variant), SettingChanged announces
// a change.
class FakePortal : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    uint scheme = 1; // prefer dark

    void announce(uint value)
    {
        scheme = value;
        send(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), value);
    }

    void send(const QString &group, const QString &key, uint value)
    {
        auto signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                 QStringLiteral("org.freedesktop.portal.Settings"),
                                                 QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection::sessionBus().send(signal);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        if (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(0u)));
    }
};

// Listens to the portal's signals like the watcher does, for a setting nobody else reads. It
// takes the whole message, so it can connect before anything has registered QDBusVariant (and
// does not register it for the watcher).
class BusFence : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void passed();
public Q_SLOTS:
    void settingChanged(const QDBusMessage &message)
    {
        if (message.arguments().value(0).toString() == QLatin1String("org.kestrova.fence"))
            Q_EMIT passed();
    }
};

class ColorSchemeTest : public QObject
{
    Q_OBJECT
    FakePortal m_portal;
    BusFence m_fence;

    // The bus delivers signals in the order they were sent: once a later signal has reached
    // the fence, the watcher has been given every earlier one.
    bool flushBus()
    {
        QSignalSpy passed(&m_fence, &BusFence::passed);
        m_portal.send(QStringLiteral("org.kestrova.fence"), QStringLiteral("fence"), 0);
        return passed.wait(5000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        auto bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "needs the private session bus of the test run");
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &m_portal,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        QVERIFY(bus.connect(QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
                            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"),
                            &m_fence, SLOT(settingChanged(QDBusMessage))));
    }

    void followsThePortal()
    {
        m_portal.scheme = 1;
        AppTheme theme;
        // Start-up never waits for the portal: light first, then dark once it has answered.
        QTRY_VERIFY(theme.dark());
        QTRY_COMPARE(theme.background(), QColor("#111827"));

        QSignalSpy changed(&theme, &AppTheme::darkChanged);
        m_portal.announce(2); // prefer light
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!theme.dark());
        QTRY_COMPARE(theme.background(), QColor("#F8FAFC"));

        m_portal.announce(0); // no preference: light
        QVERIFY(flushBus());
        QCOMPARE(changed.count(), 1);
        m_portal.announce(1);
        QTRY_VERIFY(theme.dark());
    }

    void forcedThemeIgnoresThePortal()
    {
        qputenv("KESTROVA_THEME", "light");
        m_portal.scheme = 1;
        ColorSchemeWatcher watcher;
        QSignalSpy changed(&watcher, &ColorSchemeWatcher::prefersDarkChanged);
        m_portal.announce(1);
        QVERIFY(flushBus());
        QVERIFY(!watcher.prefersDark());
        QCOMPARE(changed.count(), 0);
        qputenv("KESTROVA_THEME", "system");
    }
};

QTEST_MAIN(ColorSchemeTest)
#include "ColorSchemeTest.moc"
