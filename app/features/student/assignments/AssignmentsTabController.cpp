/*
 * Drives the student's assignments tab. Assignments come from a named data source taken from the
 * current data scope, and mock tests come from a separate service call; rebuild() merges both into
 * the flat row list the view shows. The source is created lazily by source(), and each change it
 * reports rebuilds the rows and emits stateChanged. start() begins watching the source and the
 * first mock test load, while refresh, retry and the end of an attempt later reload one or both
 * inputs. Navigation actions go through the global navigator and do nothing when it is absent.
 */
#include "features/student/assignments/AssignmentsTabController.h"

#include "core/crash/FireAndForget.h"
#include "core/data/DataScope.h"
#include "core/navigation/Navigator.h"
#include "core/storage/StorageService.h"
#include "features/Screens.h"
#include "features/auth/SignOut.h"
#include "features/student/StudentService.h"
#include "features/student/assignments/AssignmentCardModel.h"
#include "features/student/assignments/MockTestCardModel.h"

AssignmentsTabController::AssignmentsTabController(QObject *parent) : ScreenController(parent) {}

DataSource<QList<Assignment>> *AssignmentsTabController::source()
{
    // Created on first use only. When no data scope is current this returns null and the next call
    // tries again, so every caller checks for null.
    if (!m_source) {
        DataScope *scope = DataScope::current();
        if (!scope)
            return nullptr;
        m_source = scope->source<QList<Assignment>>(QString::fromLatin1(sourceName), []() -> QCoro::Task<QList<Assignment>> {
            co_return co_await StudentService().getAssignments();
        });
        // Each change of the source rebuilds the rows before stateChanged is emitted, so a view
        // reacting to the state reads rows that already match it.
        connect(m_source, &DataSourceBase::changed, this, [this] {
            rebuild();
            Q_EMIT stateChanged();
        });
    }
    return m_source;
}

void AssignmentsTabController::setWide(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    Q_EMIT wideChanged();
    rebuild();
}

bool AssignmentsTabController::firstLoad() const
{
    return m_source && m_source->firstLoad();
}

bool AssignmentsTabController::hasError() const
{
    return m_source && m_source->hasError();
}

QString AssignmentsTabController::errorText() const
{
    return m_source ? m_source->errorText() : QString();
}

bool AssignmentsTabController::showEmpty() const
{
    if (!m_source || !m_source->value() || m_source->hasError())
        return false;
    // True only for a loaded, error-free, empty assignment list while the mock tests have never
    // arrived. Once they load, even as an empty list, the mock section with its heading shows
    // instead.
    return m_source->value()->isEmpty() && !m_mockTests;
}

void AssignmentsTabController::start()
{
    // Repeated calls neither watch the source twice nor reload the mock tests.
    if (m_started)
        return;
    m_started = true;
    if (auto *assignments = source())
        assignments->watch(this);
    fireAndForget(loadMockTests(), "mock tests");
    rebuild();
    Q_EMIT stateChanged();
}

void AssignmentsTabController::retry()
{
    if (auto *assignments = source())
        assignments->reload();
}

void AssignmentsTabController::refresh()
{
    fireAndForget(pullToRefresh(), "assignments refresh");
}

QCoro::Task<> AssignmentsTabController::pullToRefresh()
{
    // A pull while one is already running is dropped rather than queued.
    if (m_refreshing)
        co_return;
    const auto shown = shownGuard();
    setRefreshing(true);
    // The assignments are only invalidated, not awaited, so the refreshing flag follows the mock
    // test load alone.
    if (auto *assignments = source())
        assignments->invalidate();
    co_await loadMockTests();
    // The flag is cleared only while the controller still lives, since the awaited load can
    // outlast it.
    if (shown.alive())
        setRefreshing(false);
}

QCoro::Task<> AssignmentsTabController::loadMockTests()
{
    const auto shown = shownGuard();
    std::optional<QList<nlohmann::ordered_json>> tests;
    try {
        tests = co_await StudentService().getMockTests();
    } catch (...) {
        // The section keeps what it showed (or stays away); nothing is said.
    }
    // A failed load leaves m_mockTests as it was: a section already shown keeps its old cards, and
    // one never loaded stays absent.
    if (!shown() || !tests)
        co_return;
    m_mockTests = std::move(tests);
    rebuild();
    Q_EMIT stateChanged();
}

void AssignmentsTabController::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged();
}

QVariantList AssignmentsTabController::buildRows(const QList<Assignment> &assignments,
                                                 const std::optional<QList<nlohmann::ordered_json>> &mockTests,
                                                 bool wide)
{
    // Three assignments on a wide window give two assignment rows, [0, 1] and [2]. An empty mock
    // test list then adds a heading row and an empty row, while no mock tests at all add nothing.
    // Mock test card indices restart at 0.
    const int perRow = wide ? 2 : 1;
    QVariantList rows;
    auto row = [](RowKind kind, QVariantList cards = {}) {
        return QVariantMap{{QStringLiteral("kind"), int(kind)}, {QStringLiteral("cards"), cards}};
    };
    for (int i = 0; i < assignments.size(); i += perRow) {
        QVariantList cards;
        for (int j = i; j < std::min<int>(i + perRow, int(assignments.size())); ++j)
            cards << QVariant::fromValue(AssignmentCardModel::from(assignments.at(j), j));
        rows << row(AssignmentRow, cards);
    }
    if (mockTests) {
        rows << row(MockHeadingRow);
        if (mockTests->isEmpty())
            rows << row(MockEmptyRow);
        for (int i = 0; i < mockTests->size(); i += perRow) {
            QVariantList cards;
            for (int j = i; j < std::min<int>(i + perRow, int(mockTests->size())); ++j)
                cards << QVariant::fromValue(MockTestCardModel::fromJson(mockTests->at(j), j));
            rows << row(MockTestRow, cards);
        }
    }
    return rows;
}

void AssignmentsTabController::rebuild()
{
    // Without a value, or with an error, the list is emptied so the placeholder or error view
    // stands alone.
    const bool content = m_source && m_source->value() && !m_source->hasError();
    m_rows.setRecords(content ? buildRows(*m_source->value(), m_mockTests, m_wide) : QVariantList());
}

void AssignmentsTabController::startAssignment(const QString &assignmentId)
{
    fireAndForget(runAttempt(assignmentId, std::nullopt), "start assignment");
}

void AssignmentsTabController::startMockTest(const QString &assignmentId, const QString &title)
{
    // A mock test without an id cannot be started, so the call is ignored.
    if (assignmentId.isEmpty())
        return;
    fireAndForget(runAttempt(assignmentId, title), "start mock test");
}

QCoro::Task<> AssignmentsTabController::runAttempt(QString assignmentId, std::optional<QString> title)
{
    const auto shown = shownGuard();
    const std::optional<QString> userId = co_await StorageService::getUserId();
    // Nothing opens without a stored user id, since the attempt screen receives it as studentId.
    if (!shown() || !userId)
        co_return;
    auto *navigator = Navigator::key();
    if (!navigator)
        co_return;
    QVariantMap arguments{{QStringLiteral("assignmentId"), assignmentId}, {QStringLiteral("studentId"), *userId}};
    // The presence of a title is what marks the attempt as a mock test, both here and after the
    // screen returns.
    if (title)
        arguments.insert(QStringLiteral("title"), *title);
    // Awaited until the attempt screen goes away, so the reload below runs after the attempt.
    co_await navigator->push(Screens::attemptAssignment, arguments, RouteKind::App);
    // Gone: left, or replaced by its result. The dashboard may have gone meanwhile (sign-out).
    if (!shown())
        co_return;
    if (title) {
        // A mock test: the assignments and the mock tests both reload.
        fireAndForget(pullToRefresh(), "reload after mock test");
    } else if (auto *assignments = source()) {
        assignments->invalidate();
    }
}

void AssignmentsTabController::openResult(const QString &assignmentId)
{
    if (auto *navigator = Navigator::key())
        navigator->open(Screens::studentResultDetail, {{QStringLiteral("assignmentId"), assignmentId}}, RouteKind::App);
}

void AssignmentsTabController::viewMockResult(const QString &assignmentId)
{
    if (!assignmentId.isEmpty())
        openResult(assignmentId);
}

void AssignmentsTabController::openProgress()
{
    if (auto *navigator = Navigator::key())
        navigator->open(Screens::studentProgress, {}, RouteKind::App);
}

void AssignmentsTabController::openChangePassword()
{
    if (auto *navigator = Navigator::key())
        navigator->open(Screens::changePassword, {}, RouteKind::App);
}

void AssignmentsTabController::logout()
{
    fireAndForget([](ShownGuard shown) -> QCoro::Task<> { co_await SignOut::confirmed(shown); }(shownGuard()), "logout");
}
