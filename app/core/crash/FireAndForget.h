#pragma once
#include <QCoro/QCoroTask>

// Runs a task nobody awaits. Whatever escapes it is caught here and handed to the crash
// reporter: nothing may throw through the Qt event loop.
void fireAndForget(QCoro::Task<> task, const char *what);

// Hands an exception caught at one of our boundaries to the crash reporter.
void reportCaughtException(std::exception_ptr error, const char *where);
