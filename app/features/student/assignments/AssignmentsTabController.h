#pragma once
#include "core/data/DataSource.h"
#include "core/data/RecordListModel.h"
#include "core/navigation/ScreenController.h"
#include "shared/models/Assignment.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <nlohmann/json.hpp>
#include <optional>

// The assignments tab: the cached assignments, the mock tests loaded beside them, and the rows
// of its one scrolling list (cards one to a row on narrow windows, two on wide ones, then the
// mock tests section).
class AssignmentsTabController : public ScreenController
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    Q_PROPERTY(RecordListModel *rows READ rows CONSTANT)
    // Placeholders only on the very first load; an error stays while a retry runs.
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // No assignments and no mock tests (not even an empty list) yet.
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    // A pull to refresh is under way (until the mock tests are back).
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    enum RowKind { AssignmentRow, MockHeadingRow, MockEmptyRow, MockTestRow };
    Q_ENUM(RowKind)

    explicit AssignmentsTabController(QObject *parent = nullptr);

    static constexpr const char *sourceName = "assignments";

    bool wide() const { return m_wide; }
    void setWide(bool wide);
    RecordListModel *rows() { return &m_rows; }
    bool firstLoad() const;
    bool hasError() const;
    QString errorText() const;
    bool showEmpty() const;
    bool refreshing() const { return m_refreshing; }

    // The tab is shown: watch the assignments and load the mock tests once.
    Q_INVOKABLE void start();
    // The error view's retry.
    Q_INVOKABLE void retry();
    // Pull to refresh, F5 and Ctrl+R: the assignments again, and the mock tests awaited.
    Q_INVOKABLE void refresh();
    QCoro::Task<> pullToRefresh();

    Q_INVOKABLE void startAssignment(const QString &assignmentId);
    Q_INVOKABLE void openResult(const QString &assignmentId);
    Q_INVOKABLE void startMockTest(const QString &assignmentId, const QString &title);
    Q_INVOKABLE void viewMockResult(const QString &assignmentId);
    Q_INVOKABLE void openProgress();
    Q_INVOKABLE void openChangePassword();
    Q_INVOKABLE void logout();

    QCoro::Task<> loadMockTests();
    QCoro::Task<> runAttempt(QString assignmentId, std::optional<QString> title);

    // The rows of the list for these inputs (tests read them without a screen).
    static QVariantList buildRows(const QList<Assignment> &assignments,
                                  const std::optional<QList<nlohmann::ordered_json>> &mockTests, bool wide);

Q_SIGNALS:
    void wideChanged();
    void stateChanged();
    void refreshingChanged();

private:
    DataSource<QList<Assignment>> *source();
    void rebuild();
    void setRefreshing(bool refreshing);

    RecordListModel m_rows;
    QPointer<DataSource<QList<Assignment>>> m_source;
    std::optional<QList<nlohmann::ordered_json>> m_mockTests;
    bool m_wide = false;
    bool m_started = false;
    bool m_refreshing = false;
};
