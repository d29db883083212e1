#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The login screen's state: the two fields, their validation messages, the password's
// visibility and the sign-in under way.
class LoginController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route of the screen this controller serves (its page's routeId).
    Q_PROPERTY(int routeId MEMBER m_routeId NOTIFY routeIdChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY errorsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool obscurePassword READ obscurePassword WRITE setObscurePassword NOTIFY obscurePasswordChanged)

public:
    explicit LoginController(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString password() const { return m_password; }
    void setPassword(const QString &password);
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    bool loading() const { return m_loading; }
    bool obscurePassword() const { return m_obscurePassword; }
    void setObscurePassword(bool obscure);

    // The "Sign In" button (and Enter in the password field).
    Q_INVOKABLE void login();
    QCoro::Task<> signIn();
    // Sets both messages; true when both fields pass.
    bool validate();

Q_SIGNALS:
    void routeIdChanged();
    void emailChanged();
    void passwordChanged();
    void errorsChanged();
    void loadingChanged();
    void obscurePasswordChanged();

private:
    int m_routeId = 0;
    void setLoading(bool loading);

    QString m_email;
    QString m_password;
    QString m_emailError;
    QString m_passwordError;
    bool m_loading = false;
    bool m_obscurePassword = true;
};
