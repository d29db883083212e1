/*
 * Runs the login screen: field setters that emit only on a real change, validation, and a sign-in
 * through AuthService. login starts signIn without awaiting it. On success the navigator replaces
 * this screen with the teacher notice or the student dashboard, by role. On failure an error bar
 * is posted and the fields are kept.
 */
#include "features/auth/LoginController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StoreError.h"
#include "features/Screens.h"
#include "core/network/ErrorText.h"
#include "features/auth/AuthService.h"

#include <QPointer>

#include <optional>

LoginController::LoginController(QObject *parent) : ScreenController(parent) {}

bool LoginController::storeUnavailable() const
{
    // The flag comes in the screen's arguments; sign-out passes it through
    // StoreUnavailable::loginArguments when emptying the store failed.
    return argument(StoreUnavailable::argument).toBool();
}

void LoginController::setEmail(const QString &email)
{
    // An equal value returns early, so a QML binding that writes back the same text emits no
    // signal.
    if (email == m_email)
        return;
    m_email = email;
    Q_EMIT emailChanged();
}

void LoginController::setPassword(const QString &password)
{
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
}

void LoginController::setObscurePassword(bool obscure)
{
    if (obscure == m_obscurePassword)
        return;
    m_obscurePassword = obscure;
    Q_EMIT obscurePasswordChanged();
}

bool LoginController::validate()
{
    // Trimmed only for this check: an email of "   " is reported as missing.
    m_emailError = m_email.trimmed().isEmpty() ? QStringLiteral("Please enter your email") : QString();
    // The password is judged as typed: spaces are a password.
    m_passwordError = m_password.isEmpty() ? QStringLiteral("Please enter your password") : QString();
    Q_EMIT errorsChanged();
    return m_emailError.isEmpty() && m_passwordError.isEmpty();
}

void LoginController::login()
{
    fireAndForget(signIn(), "sign-in");
}

QCoro::Task<> LoginController::signIn()
{
    // A tap during a sign-in in progress returns at once, before validation can rewrite the
    // messages.
    if (busy() || !validate())
        co_return;
    const auto shown = shownGuard();
    setBusy(true);

    std::optional<LoginResponse> response;
    std::exception_ptr failure;
    try {
        // The email is sent trimmed, while the password is sent as typed.
        response = co_await AuthService().login(LoginRequest(m_email.trimmed(), m_password));
    } catch (...) {
        failure = std::current_exception();
    }
    // If the screen was closed meanwhile, neither navigation nor the busy flag is touched.
    if (!shown())
        co_return;

    if (response) {
        if (auto *navigator = Navigator::key()) {
            // Any response that is not a teacher's goes to the student dashboard. Because the
            // screen is replaced rather than pushed, back does not lead to login.
            const bool teacher = response->isTeacher();
            navigator->replace(teacher ? Screens::teacherRedirect : Screens::studentDashboard, {},
                               RouteKind::FadeThrough);
        }
    } else {
        // A failure is shown as a message bar, not as a field message.
        MessageBars::post(ErrorText::forScreen(failure), MessageBars::Error);
    }
    setBusy(false);
}
