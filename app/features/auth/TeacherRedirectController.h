#pragma once
#include <QCoro/QCoroTask>
#include "core/navigation/ScreenController.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The teacher notice: the web portal's address (a build setting) and sign-out without asking.
class TeacherRedirectController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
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
};
