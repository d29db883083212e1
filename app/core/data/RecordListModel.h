#pragma once
#include "core/data/DataSource.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <type_traits>

// The rows of a list screen: decoded records (gadgets), one per row, read in delegates as
// `record`. The model keeps the list it is given and makes a row's variant only when the row is
// asked for, so a long list costs no more to show than the rows in view. A new list updates the
// rows in place (changed rows, then rows added or removed at the end), so a reload keeps the
// view's delegates and scroll position.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a screen's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1 };
    // Reversed: the last record of the list is the first row.
    enum class Order { AsGiven, Reversed };

    explicit RecordListModel(QObject *parent = nullptr);
    ~RecordListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = RecordRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_rows ? m_rows->count() : 0; }
    Q_INVOKABLE QVariant at(int row) const;
    void setRecords(QVariantList records) { setList(std::move(records)); }

    // Shows `records` (shared, not copied); each row's variant is made when it is read.
    template<class T>
    void setList(QList<T> records, Order order = Order::AsGiven)
    {
        replaceRows(std::make_unique<ListRows<T>>(std::move(records), order == Order::Reversed));
    }

    template<class T>
    static QVariantList toVariants(const QList<T> &records)
    {
        QVariantList out;
        out.reserve(records.size());
        for (const T &record : records)
            out.append(QVariant::fromValue(record));
        return out;
    }

    // Shows the source's list from now on: its value now, and each new one as it arrives. A
    // failure or a reload under way leaves the rows as they are.
    template<class T>
    void follow(DataSource<QList<T>> *source)
    {
        disconnect(m_followed);
        auto update = [this, source] {
            if (source->value())
                setList(*source->value());
        };
        m_followed = connect(source, &DataSourceBase::changed, this, update);
        update();
    }

Q_SIGNALS:
    void countChanged();

private:
    struct Rows
    {
        virtual ~Rows() = default;
        virtual int count() const = 0;
        virtual QVariant at(int row) const = 0;
    };
    template<class T>
    struct ListRows final : Rows
    {
        ListRows(QList<T> list, bool reversed) : list(std::move(list)), reversed(reversed) {}
        int count() const override { return int(list.size()); }
        QVariant at(int row) const override
        {
            const T &record = list.at(reversed ? list.size() - 1 - row : row);
            if constexpr (std::is_same_v<T, QVariant>)
                return record;
            else
                return QVariant::fromValue(record);
        }
        QList<T> list;
        bool reversed;
    };

    void replaceRows(std::unique_ptr<Rows> rows);

    std::unique_ptr<Rows> m_rows;
    QMetaObject::Connection m_followed;
};
