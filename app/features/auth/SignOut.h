#pragma once
#include "core/navigation/ScreenController.h"

#include <QCoro/QCoroTask>

// The one way out of a session by the student's own choice: the store is emptied (autosaves
// included), every cached data source is discarded, and the login screen replaces the screen
// that asked, through the fade-through route. If the store fails, the login screen says so.
namespace SignOut {
// Signs out at once (the teacher screen: no question).
QCoro::Task<> now(ScreenController::ShownGuard shown);
// Asks "Logout" / "Are you sure you want to logout?" first; Cancel or a dismissal keeps the
// session as it is. Completes with whether the student signed out.
QCoro::Task<bool> confirmed(ScreenController::ShownGuard shown);
} // namespace SignOut
