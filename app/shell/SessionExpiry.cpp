#include "shell/SessionExpiry.h"

#include "core/network/ApiClient.h"

#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "features/Screens.h"
#include "core/storage/StorageService.h"
#include "core/storage/StoreError.h"

#include <QCoro/QCoroSignal>
#include <QObject>
#include <QPointer>

namespace {
class ResetRun : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void done();
};

QPointer<ResetRun> s_running;
} // namespace

void SessionExpiry::install()
{
    ApiClient::setUnauthorizedHandler([]() -> QCoro::Task<> { co_await endSession(); });
}

bool SessionExpiry::running()
{
    return !s_running.isNull();
}

QCoro::Task<> SessionExpiry::endSession()
{
    if (s_running) {
        co_await qCoro(s_running.data(), &ResetRun::done);
        co_return;
    }
    auto run = std::make_unique<ResetRun>();
    s_running = run.get();

    bool storeFailed = false;
    try {
        co_await StorageService::clearAll();
    } catch (...) {
        // The session could not be wiped: still leave the signed-in screens, and say why.
        // (Nothing may escape here: joined callers wait for this run to finish.)
        storeFailed = true;
    }
    if (auto *scope = DataScope::current())
        scope->discardAll();
    if (auto *navigator = Navigator::key())
        navigator->clearAndShow(Screens::login, StoreUnavailable::loginArguments(storeFailed), RouteKind::Standard);
    s_running = nullptr;
    Q_EMIT run->done();
    run.release()->deleteLater();
}

#include "SessionExpiry.moc"
