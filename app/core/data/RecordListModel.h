#pragma once
#include "core/data/DataSource.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The rows of a list screen: decoded records (gadgets), one per row, read in delegates as
// `record`. A new list updates the rows in place (changed rows, then rows added or removed at
// the end), so a reload keeps the view's delegates and scroll position.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by a screen's controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    explicit RecordListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = RecordRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    Q_INVOKABLE QVariant at(int row) const;
    void setRecords(QVariantList records);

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
                setRecords(toVariants(*source->value()));
        };
        m_followed = connect(source, &DataSourceBase::changed, this, update);
        update();
    }

Q_SIGNALS:
    void countChanged();

private:
    QVariantList m_rows;
    QMetaObject::Connection m_followed;
};
