#include "features/auth/TeacherRedirectController.h"

#include "BuildSettings.h"
#include "core/crash/FireAndForget.h"
#include "core/navigation/MessageBars.h"
#include "core/navigation/Navigator.h"
#include "core/navigation/RoutePresence.h"
#include "core/navigation/Screens.h"
#include "core/storage/StoreError.h"
#include "features/auth/AuthService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

TeacherRedirectController::TeacherRedirectController(QObject *parent) : QObject(parent) {}

QString TeacherRedirectController::portalUrl()
{
    return QString::fromUtf8(BuildSettings::portalUrl);
}

QString TeacherRedirectController::portalHost()
{
    return QUrl(portalUrl()).host();
}

void TeacherRedirectController::copyPortalAddress()
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(portalUrl());
    MessageBars::post(QStringLiteral("URL copied to clipboard"));
}

void TeacherRedirectController::logout()
{
    fireAndForget(signOut(), "teacher sign-out");
}

QCoro::Task<> TeacherRedirectController::signOut()
{
    QPointer<TeacherRedirectController> self(this);
    QVariantMap arguments;
    try {
        co_await AuthService().logout();
    } catch (const StoreError &) {
        // The session may still be on disk: the login screen says the store failed.
        arguments.insert(QStringLiteral("storeUnavailable"), true);
    }
    if (!self || !RoutePresence::isPresent(m_routeId))
        co_return;
    if (auto *navigator = Navigator::key())
        navigator->replace(Screens::login, arguments, RouteKind::FadeThrough);
}
