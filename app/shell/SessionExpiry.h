#pragma once
#include <QCoro/QCoroTask>

// What a 401 reply does: the store is emptied, every cached data source is discarded and the
// navigator (if one exists yet) shows a fresh login screen through the standard route. 401s
// that arrive while a reset runs join it, so they end in a single login screen.
class SessionExpiry
{
public:
    // Makes every 401 of the API client end the session this way (the app and tests call it
    // once at start).
    static void install();
    static QCoro::Task<> endSession();
    // Whether a reset is under way (tests).
    static bool running();
};
