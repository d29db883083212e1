#pragma once
#include <QDBusVariant>
#include <QObject>

// Follows the operating system's light/dark preference: on Windows the apps' light/dark
// setting, on Linux the desktop portal's colour scheme. KESTROVA_THEME=light|dark forces one
// (tests, demos, screenshots).
class ColorSchemeWatcher : public QObject
{
    Q_OBJECT
public:
    explicit ColorSchemeWatcher(QObject *parent = nullptr);
    bool prefersDark() const { return m_dark; }

Q_SIGNALS:
    void prefersDarkChanged(bool dark);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void onPortalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void setDark(bool dark);
    void readSystemSetting();
    bool m_forced = false;
    bool m_dark = false;
};
