#pragma once
#include "core/data/RecordListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What one tab of the progress screen shows, from its cached source: placeholders until the
// first value or failure, then the error view, the empty view or the rows. The source is
// watched from the tab's first show on; only reload() (retry, pull to refresh) and the
// screen's refresh invalidate it.
class ProgressTabState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the progress screen's controller")
    Q_PROPERTY(bool placeholders READ placeholders NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    // The failure's text form (the view removes every "Exception: ").
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY stateChanged)
    Q_PROPERTY(bool hasRows READ hasRows NOTIFY stateChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY stateChanged)
    Q_PROPERTY(RecordListModel *rows READ rows CONSTANT)

public:
    explicit ProgressTabState(QObject *parent = nullptr);

    bool placeholders() const;
    bool failed() const;
    QString errorText() const;
    bool empty() const { return hasValue() && m_rows->count() == 0; }
    bool hasRows() const { return hasValue() && m_rows->count() > 0; }
    bool shown() const { return m_shown; }
    RecordListModel *rows() const { return m_rows; }

    // The tab came into view: the first time, its source is watched (and so fetched if it
    // holds nothing yet).
    void show();
    // Retry and pull to refresh: invalidate this tab's source only.
    Q_INVOKABLE void reload();
    // Marks the source stale; it fetches now if watched, else when the tab is first shown.
    void invalidate();

Q_SIGNALS:
    void stateChanged();

protected:
    // The tab's source from the session's scope (nullptr without one).
    virtual DataSourceBase *findSource() = 0;
    // The source has a new value: rebuild the rows and whatever else shows it.
    virtual void takeValue() = 0;
    DataSourceBase *source();

private:
    bool hasValue() const;
    void follow();

    RecordListModel *m_rows;
    QPointer<DataSourceBase> m_source;
    bool m_shown = false;
};
