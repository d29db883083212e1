#pragma once
#include <QCoro/QCoroTask>
#include "core/navigation/ScreenController.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The login screen's state: the two fields, their validation messages, the password's
// visibility and the sign-in under way.
class LoginController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    // The session could not be read or wiped: the screen says so.
    Q_PROPERTY(bool storeUnavailable READ storeUnavailable NOTIFY argumentsChanged)
    Q_PROPERTY(bool obscurePassword READ obscurePassword WRITE setObscurePassword NOTIFY obscurePasswordChanged)

public:
    explicit LoginController(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    bool obscurePassword() const { return m_obscurePassword; }
    bool storeUnavailable() const;
    void setObscurePassword(bool obscure);

    // The "Sign In" button (and Enter in the password field).
    Q_INVOKABLE void login();
    QCoro::Task<> signIn();
    // Sets both messages; true when both fields pass.
    bool validate();

Q_SIGNALS:
    void emailChanged();
    void passwordChanged();
    void errorsChanged();
    void obscurePasswordChanged();

private:
    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
    bool m_obscurePassword = true;
};
