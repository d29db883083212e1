#include "core/data/RecordListModel.h"

RecordListModel::RecordListModel(QObject *parent) : QAbstractListModel(parent) {}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != RecordRole)
        return {};
    return m_rows.at(index.row());
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    return {{RecordRole, "record"}};
}

QVariant RecordListModel::at(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariant();
}

void RecordListModel::setRecords(QVariantList records)
{
    const int before = int(m_rows.size());
    const int after = int(records.size());
    const int common = std::min(before, after);
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows.erase(m_rows.begin() + after, m_rows.end());
        endRemoveRows();
    }
    for (int row = 0; row < common; ++row)
        m_rows[row] = records.at(row);
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(common - 1), {RecordRole});
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows.append(records.mid(before));
        endInsertRows();
    }
    if (after != before)
        Q_EMIT countChanged();
}
