#pragma once
#include "core/data/DataSourceBase.h"

#include <QPointer>
#include <functional>
#include <optional>

// A cached source of one value of type T (see DataSourceBase for the rules).
template<typename T>
class DataSource : public DataSourceBase
{
public:
    using Fetcher = std::function<QCoro::Task<T>()>;

    explicit DataSource(Fetcher fetcher, QObject *parent = nullptr)
        : DataSourceBase(parent), m_fetcher(std::move(fetcher))
    {}

    // The last value fetched, if any (kept while a reload runs and after a later failure).
    const std::optional<T> &value() const { return m_value; }

protected:
    QCoro::Task<> fetchValue(int generation) override
    {
        QPointer<DataSource> self(this);
        std::exception_ptr failure;
        std::optional<T> fetched;
        // A copy in this frame: the source (and its fetcher) may be deleted while we wait.
        Fetcher fetcher = m_fetcher;
        try {
            fetched = co_await fetcher();
        } catch (...) {
            failure = std::current_exception();
        }
        // The source may have been discarded and deleted while the reply was on its way.
        if (!self || !isCurrent(generation))
            co_return;
        if (failure) {
            setFailureDone(generation, failure);
            co_return;
        }
        m_value = std::move(fetched);
        setValueDone(generation);
    }

private:
    Fetcher m_fetcher;
    std::optional<T> m_value;
};
