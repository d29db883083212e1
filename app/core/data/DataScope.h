#pragma once
#include "core/data/DataSource.h"

#include <QHash>
#include <QObject>
#include <QPointer>

// The container of every cached data source of the app. Sources are created on first use by
// name (and key, for per-id values) and live until the session ends: discardAll() drops them
// all, so the next student to sign in fetches afresh.
class DataScope : public QObject
{
    Q_OBJECT
public:
    explicit DataScope(QObject *parent = nullptr);
    ~DataScope() override;

    // The scope of the root view, or nullptr while there is none.
    static DataScope *current();

    template<typename T>
    DataSource<T> *source(const QString &name, typename DataSource<T>::Fetcher fetcher)
    {
        return keyed<T>(name, QString(), std::move(fetcher));
    }

    // One source per key (e.g. an assignment id); the fetcher is used only on creation.
    template<typename T>
    DataSource<T> *keyed(const QString &name, const QString &key, typename DataSource<T>::Fetcher fetcher)
    {
        const QString id = name + QLatin1Char('\x1f') + key;
        if (auto *existing = m_sources.value(id).data())
            return static_cast<DataSource<T> *>(existing);
        auto *created = new DataSource<T>(std::move(fetcher), this);
        m_sources.insert(id, created);
        return created;
    }

    void discardAll();
    int sourceCount() const { return int(m_sources.size()); }

Q_SIGNALS:
    void discarded();

private:
    QHash<QString, QPointer<DataSourceBase>> m_sources;
};
