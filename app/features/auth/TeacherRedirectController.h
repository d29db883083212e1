#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The teacher notice: the web portal's address (a build setting) and sign-out without asking.
class TeacherRedirectController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route of the screen this controller serves (its page's routeId).
    Q_PROPERTY(int routeId MEMBER m_routeId NOTIFY routeIdChanged)
    Q_PROPERTY(QString portalUrl READ portalUrl CONSTANT)
    Q_PROPERTY(QString portalHost READ portalHost CONSTANT)

public:
    explicit TeacherRedirectController(QObject *parent = nullptr);

    static QString portalUrl();
    static QString portalHost();

    // Puts the full address on the clipboard and says so; opens no browser.
    Q_INVOKABLE void copyPortalAddress();
    Q_INVOKABLE void logout();
    QCoro::Task<> signOut();

Q_SIGNALS:
    void routeIdChanged();

private:
    int m_routeId = 0;
};
