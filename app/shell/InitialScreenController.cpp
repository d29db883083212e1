/*
 * start launches checkAuth once as a detached task. checkAuth reads token validity and the role
 * from the store, then replaces the current screen through the navigator with a fade-through
 * route. A store failure or a missing session leads to login, a teacher role to the teacher
 * redirect, and any other role to the student dashboard.
 */
#include "shell/InitialScreenController.h"

#include "core/crash/FireAndForget.h"
#include "core/navigation/Navigator.h"
#include "features/Screens.h"
#include "core/storage/StorageService.h"
#include "core/storage/StoreError.h"
#include "core/utils/StartupTrace.h"
#include "shared/models/LoginResponse.h"

#include <QPointer>
#include <optional>

InitialScreenController::InitialScreenController(QObject *parent) : QObject(parent) {}

void InitialScreenController::start()
{
    if (m_started)
        return;
    m_started = true;
    StartupTrace::mark("session gate: reading the store");
    fireAndForget(checkAuth(), "session gate");
}

QCoro::Task<> InitialScreenController::checkAuth()
{
    // Lets the coroutine see that the controller was destroyed during a store await, so it stops
    // before it uses the navigator.
    QPointer<InitialScreenController> self(this);
    bool valid = false;
    std::optional<QString> role;
    bool storeFailed = false;
    try {
        valid = co_await StorageService::isTokenValid();
        role = co_await StorageService::getUserRole();
    } catch (const StoreError &) {
        // The store itself failed: never stay on the splash; the login screen says why.
        storeFailed = true;
    }
    StartupTrace::mark("session gate: store read");
    if (!self)
        co_return;

    // With no navigator, no screen is replaced.
    auto *navigator = Navigator::key();
    if (storeFailed) {
        if (navigator)
            navigator->replace(Screens::login, StoreUnavailable::loginArguments(true), RouteKind::FadeThrough);
        co_return;
    }

    // An invalid token or a missing role wipes the store before login; if the wipe fails, login
    // still opens, flagged as a store failure.
    if (!valid || !role) {
        try {
            co_await StorageService::clearAll();
        } catch (const StoreError &) {
            storeFailed = true;
        }
        if (!self)
            co_return;
        // Looked up again because the clear was awaited in between.
        navigator = Navigator::key();
        if (navigator)
            navigator->replace(Screens::login, StoreUnavailable::loginArguments(storeFailed), RouteKind::FadeThrough);
        co_return;
    }

    if (!navigator)
        co_return;
    if (LoginResponse::isTeacherRole(*role))
        navigator->replace(Screens::teacherRedirect, {}, RouteKind::FadeThrough);
    else
        navigator->replace(Screens::studentDashboard, {}, RouteKind::FadeThrough);
}
