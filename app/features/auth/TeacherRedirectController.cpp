/*
 * Backs the teacher notice: it gives the portal address taken from a build setting and its host,
 * copies the full address to the clipboard, and signs out at once through SignOut::now with no
 * confirmation.
 */
#include "features/auth/TeacherRedirectController.h"

#include "BuildSettings.h"
#include "core/crash/FireAndForget.h"
#include "core/navigation/MessageBars.h"
#include "features/auth/SignOut.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

TeacherRedirectController::TeacherRedirectController(QObject *parent) : ScreenController(parent) {}

QString TeacherRedirectController::portalUrl()
{
    return QString::fromUtf8(BuildSettings::portalUrl);
}

QString TeacherRedirectController::portalHost()
{
    // Only the host part, without scheme or path; empty when the setting holds no host.
    return QUrl(portalUrl()).host();
}

void TeacherRedirectController::copyPortalAddress()
{
    // With no clipboard nothing is copied, yet the "copied" bar is still posted.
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
    // The guard is taken when the sign-out starts, so SignOut can tell after logout whether this
    // screen is still shown.
    co_await SignOut::now(shownGuard());
}
