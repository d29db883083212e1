#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The change-password screen's state: three fields with their messages and visibility flags,
// the change under way, and the message of the last failure for the error box.
class ChangePasswordController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route of the screen this controller serves (its page's routeId).
    Q_PROPERTY(int routeId MEMBER m_routeId NOTIFY routeIdChanged)
    Q_PROPERTY(QString currentPassword MEMBER m_current NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword MEMBER m_new NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword MEMBER m_confirm NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentError READ currentError NOTIFY errorsChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY errorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY errorsChanged)
    Q_PROPERTY(bool showCurrent MEMBER m_showCurrent NOTIFY visibilityChanged)
    Q_PROPERTY(bool showNew MEMBER m_showNew NOTIFY visibilityChanged)
    Q_PROPERTY(bool showConfirm MEMBER m_showConfirm NOTIFY visibilityChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // Empty while there is no failure to show.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ChangePasswordController(QObject *parent = nullptr);

    QString currentError() const { return m_currentError; }
    QString newError() const { return m_newError; }
    QString confirmError() const { return m_confirmError; }
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }

    Q_INVOKABLE void submit();
    // The app bar's back arrow.
    Q_INVOKABLE void back();
    QCoro::Task<> changePassword();
    // Sets the three messages; true when every field passes. Nothing is trimmed.
    bool validate();

Q_SIGNALS:
    void routeIdChanged();
    void fieldsChanged();
    void errorsChanged();
    void visibilityChanged();
    void loadingChanged();
    void errorChanged();

private:
    int m_routeId = 0;
    void setLoading(bool loading);
    void setError(const QString &error);

    QString m_current;
    QString m_new;
    QString m_confirm;
    QString m_currentError;
    QString m_newError;
    QString m_confirmError;
    bool m_showCurrent = false;
    bool m_showNew = false;
    bool m_showConfirm = false;
    bool m_loading = false;
    QString m_error;
};
