#pragma once
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <exception>

// A cached value that screens watch: fetched on first watch, kept (value or failure) after its
// screens close, fetched again only on invalidate() or refresh(). While a reload runs the
// previous value or failure stays visible; `firstLoad` is true only during the very first fetch.
// Once discarded (the session ended) a late reply changes nothing.
class DataSourceBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool firstLoad READ firstLoad NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

public:
    explicit DataSourceBase(QObject *parent = nullptr);

    // Starts the first fetch, or the one an invalidate() left pending.
    void watch(QObject *watcher);
    void unwatch(QObject *watcher);
    int watcherCount() const { return int(m_watchers.size()); }

    // Fetch again now if watched, else on the next watch.
    Q_INVOKABLE void invalidate();
    // Fetch again now; completes when that fetch has ended (either way).
    QCoro::Task<> refresh();
    Q_INVOKABLE void reload();

    // The session ended: drop every running fetch's result and refuse further ones.
    void discard();
    bool isDiscarded() const { return m_discarded; }

    bool firstLoad() const { return m_loading && !m_hasValue && !m_failure; }
    bool loading() const { return m_loading; }
    bool hasValue() const { return m_hasValue && !m_failure; }
    bool hasError() const { return bool(m_failure); }
    std::exception_ptr failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }
    int fetchCount() const { return m_fetchCount; }

Q_SIGNALS:
    void changed();
    void fetchEnded();

protected:
    // Runs the fetcher and stores its value; called with the fetch's generation.
    virtual QCoro::Task<> fetchValue(int generation) = 0;
    bool isCurrent(int generation) const { return !m_discarded && generation == m_generation; }
    void setValueDone(int generation);
    void setFailureDone(int generation, std::exception_ptr failure);

private:
    QSet<QObject *> m_watchers;
    bool m_loading = false;
    bool m_hasValue = false;
    bool m_stale = true;
    bool m_discarded = false;
    int m_generation = 0;
    int m_fetchCount = 0;
    std::exception_ptr m_failure;
    QString m_errorText;
};
