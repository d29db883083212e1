/*
 * Keeps the dashboard's selected tab and lets static callers switch it through the most recently
 * built controller. That controller is held weakly and becomes null once destroyed.
 */
#include "features/student/dashboard/StudentDashboardController.h"

#include "core/crash/FireAndForget.h"
#include "features/auth/SignOut.h"

#include <QPointer>

namespace {
QPointer<StudentDashboardController> s_dashboard;
}

StudentDashboardController::StudentDashboardController(QObject *parent) : ScreenController(parent)
{
    s_dashboard = this;
}

StudentDashboardController::~StudentDashboardController() = default;

void StudentDashboardController::showTab(Tab tab)
{
    if (s_dashboard)
        s_dashboard->setSelectedIndex(tab);
}

void StudentDashboardController::setSelectedIndex(int index)
{
    // Only 0 and 1, the two Tab values, are accepted. Any other index, or the current one, is
    // ignored without a signal.
    if (index < 0 || index > 1 || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

void StudentDashboardController::logout()
{
    // The shown guard is taken now and handed into the coroutine that waits for the confirmation.
    fireAndForget([](ShownGuard shown) -> QCoro::Task<> { co_await SignOut::confirmed(shown); }(shownGuard()), "logout");
}
