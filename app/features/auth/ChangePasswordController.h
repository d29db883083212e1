#pragma once
#include <QCoro/QCoroTask>
#include "core/navigation/ScreenController.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// The change-password screen's state: three fields with their messages and visibility flags,
// the change under way, and the message of the last failure for the error box.
class ChangePasswordController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPassword MEMBER m_current NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPassword MEMBER m_new NOTIFY fieldsChanged)
    Q_PROPERTY(QString confirmPassword MEMBER m_confirm NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentError READ currentError NOTIFY errorsChanged)
    Q_PROPERTY(QString newError READ newError NOTIFY errorsChanged)
    Q_PROPERTY(QString confirmError READ confirmError NOTIFY errorsChanged)
    Q_PROPERTY(bool showCurrent MEMBER m_showCurrent NOTIFY visibilityChanged)
    Q_PROPERTY(bool showNew MEMBER m_showNew NOTIFY visibilityChanged)
    Q_PROPERTY(bool showConfirm MEMBER m_showConfirm NOTIFY visibilityChanged)

public:
    explicit ChangePasswordController(QObject *parent = nullptr);

    QString currentError() const { return m_currentError; }
    QString newError() const { return m_newError; }
    QString confirmError() const { return m_confirmError; }

    Q_INVOKABLE void submit();
    // The app bar's back arrow.
    Q_INVOKABLE void back();
    QCoro::Task<> changePassword();
    // Sets the three messages; true when every field passes. Nothing is trimmed.
    bool validate();

Q_SIGNALS:
    void fieldsChanged();
    void errorsChanged();
    void visibilityChanged();

private:
    QString m_current;
    QString m_new;
    QString m_confirm;
    QString m_currentError;
    QString m_newError;
    QString m_confirmError;
    bool m_showCurrent = false;
    bool m_showNew = false;
    bool m_showConfirm = false;
};
