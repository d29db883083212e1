/*
 * Reads the `--open-attempt` option and, the first time the navigator's stack shows the student
 * dashboard, opens the attempt screen for that assignment with the stored user id and the optional
 * title. `install` hooks a one-shot handler to `stackChanged`. The handler starts a coroutine that
 * reads the id, then checks again that the dashboard is still on top before opening.
 */
#include "features/student/attempt/DevAttemptOpener.h"

#include "BuildSettings.h"
#include "core/crash/FireAndForget.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StorageService.h"
#include "features/Screens.h"

#include <QPointer>

namespace {
QString optionValue(const QStringList &arguments, const QString &name)
{
    // The value is the argument right after the option name. A name given last, with nothing after
    // it, yields an empty string, which `install` treats as absent.
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

QCoro::Task<> openAttempt(QPointer<Navigator> navigator, QString assignmentId, QString title)
{
    const auto studentId = co_await StorageService::getUserId();
    // The navigator is held weakly because the await may outlast it. The screen is checked again
    // because the student may have moved on while the id was being read.
    if (!navigator || navigator->currentScreen() != Screens::studentDashboard)
        co_return;
    QVariantMap arguments{{QStringLiteral("assignmentId"), assignmentId},
                          {QStringLiteral("studentId"), studentId.value_or(QString())}};
    if (!title.isEmpty())
        arguments.insert(QStringLiteral("title"), title);
    navigator->open(Screens::attemptAssignment, arguments);
}
} // namespace

void DevAttemptOpener::install(const QStringList &arguments)
{
    if constexpr (!BuildSettings::devOverrides)
        return;
    const QString assignmentId = optionValue(arguments, QStringLiteral("--open-attempt"));
    Navigator *navigator = Navigator::key();
    if (assignmentId.isEmpty() || !navigator)
        return;
    const QString title = optionValue(arguments, QStringLiteral("--attempt-title"));
    // The connection sits in a shared pointer so the lambda, which copies it, can disconnect
    // itself the first time the dashboard shows.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(navigator, &Navigator::stackChanged, navigator, [=] {
        if (navigator->currentScreen() != Screens::studentDashboard)
            return;
        QObject::disconnect(*connection); // once
        fireAndForget(openAttempt(navigator, assignmentId, title), "opening an attempt");
    });
}
