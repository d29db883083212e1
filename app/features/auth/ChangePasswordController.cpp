/*
 * Runs the change-password screen: it checks the three fields, sends the change through
 * AuthService, and then either posts a success bar and pops the screen or puts the failure text in
 * the error box. submit starts the coroutine without awaiting it, and the busy flag turns away a
 * second submit while one is in flight.
 */
#include "features/auth/ChangePasswordController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/network/ErrorText.h"
#include "features/auth/AuthService.h"

#include <QPointer>

ChangePasswordController::ChangePasswordController(QObject *parent) : ScreenController(parent) {}

bool ChangePasswordController::validate()
{
    const QString required = QStringLiteral("Required");
    m_currentError = m_current.isEmpty() ? required : QString();
    // Size counts UTF-16 code units, so "abc12" (5) gets "At least 6 characters" and "abc123"
    // passes.
    m_newError = m_new.isEmpty() ? required
                 : m_new.size() < 6 ? QStringLiteral("At least 6 characters")
                                    : QString();
    // Compared exactly as typed: "secret1 " does not match "secret1".
    m_confirmError = m_confirm.isEmpty() ? required
                     : m_confirm != m_new ? QStringLiteral("Passwords do not match")
                                          : QString();
    Q_EMIT errorsChanged();
    return m_currentError.isEmpty() && m_newError.isEmpty() && m_confirmError.isEmpty();
}

void ChangePasswordController::back()
{
    if (auto *navigator = Navigator::key())
        navigator->back();
}

void ChangePasswordController::submit()
{
    fireAndForget(changePassword(), "password change");
}

QCoro::Task<> ChangePasswordController::changePassword()
{
    // Busy is checked before validating, so a second tap during a request changes no messages.
    if (busy() || !validate())
        co_return;
    // Taken before the await, so it can report whether this screen is still shown once the request
    // ends.
    const auto shown = shownGuard();
    setBusy(true);
    setError(QString());

    // The exception is kept and not handled in the catch, so that nothing touches the screen
    // before the shown check.
    std::exception_ptr failure;
    try {
        co_await AuthService().changePassword(m_current, m_new);
    } catch (...) {
        failure = std::current_exception();
    }
    // A screen that is gone is left as it is, busy flag included.
    if (!shown())
        co_return;

    if (!failure) {
        // The bar belongs to the root view, so it stays over the screen below.
        MessageBars::post(QStringLiteral("Password changed successfully!"), MessageBars::Success);
        if (auto *navigator = Navigator::key())
            navigator->pop();
    } else {
        // The screen stays open so the user can correct the fields and submit again.
        setError(ErrorText::forScreen(failure));
    }
    setBusy(false);
}
