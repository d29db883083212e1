/*
 * Ends a session: AuthService::logout empties the store, and then the login screen replaces the
 * current one through the fade-through route. confirmed asks in a dialog first and goes on only on
 * an explicit yes. Only StoreError is caught, and it is passed on to the login screen as an
 * argument.
 */
#include "features/auth/SignOut.h"

#include "core/navigation/Dialogs.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StoreError.h"
#include "features/Screens.h"
#include "features/auth/AuthService.h"

QCoro::Task<> SignOut::now(ScreenController::ShownGuard shown)
{
    bool storeFailed = false;
    try {
        // An exception other than StoreError reaches the caller, and no navigation happens.
        co_await AuthService().logout();
    } catch (const StoreError &) {
        // The session may still be on disk: the login screen says the store failed.
        storeFailed = true;
    }
    // If the asking screen is gone, nothing is navigated.
    if (!shown())
        co_return;
    if (auto *navigator = Navigator::key())
        navigator->replace(Screens::login, StoreUnavailable::loginArguments(storeFailed), RouteKind::FadeThrough);
}

QCoro::Task<bool> SignOut::confirmed(ScreenController::ShownGuard shown)
{
    DialogRequest request;
    request.title = QStringLiteral("Logout");
    request.text = QStringLiteral("Are you sure you want to logout?");
    request.cancelText = QStringLiteral("Cancel");
    request.confirmText = QStringLiteral("Logout");
    request.destructive = true;
    // Enter does not confirm this destructive choice; the button has to be pressed.
    request.enterConfirms = false;
    const std::optional<bool> answer = co_await Dialogs::askKey(std::move(request));
    // A dismissal (nullopt) and Cancel (false) both end here with the session untouched.
    if (!shown() || answer != true)
        co_return false;
    co_await now(shown);
    co_return true;
}
