/*
 * Shows a list of decoded records to views under the single role "record". replaceRows swaps in a
 * whole new list and tells views which rows were removed, inserted or changed.
 */
#include "core/data/RecordListModel.h"

RecordListModel::RecordListModel(QObject *parent) : QAbstractListModel(parent) {}

RecordListModel::~RecordListModel() = default;

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : count();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != RecordRole)
        return {};
    return m_rows->at(index.row());
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    return {{RecordRole, "record"}};
}

QVariant RecordListModel::at(int row) const
{
    return row >= 0 && row < count() ? m_rows->at(row) : QVariant();
}

// Example: 5 rows replaced by 3 removes rows 3 and 4, marks rows 0 to 2 changed and emits
// countChanged. The swap sits between begin and end, so the view sees the old count before it and
// the new count after.
void RecordListModel::replaceRows(std::unique_ptr<Rows> rows)
{
    const int before = count();
    const int after = rows->count();
    const int common = std::min(before, after);
    if (after < before) {
        beginRemoveRows({}, after, before - 1);
        m_rows = std::move(rows);
        endRemoveRows();
    } else if (after > before) {
        beginInsertRows({}, before, after - 1);
        m_rows = std::move(rows);
        endInsertRows();
    } else {
        m_rows = std::move(rows);
    }
    // The rows both lists have show their new records in place.
    if (common > 0)
        Q_EMIT dataChanged(index(0), index(common - 1), {RecordRole});
    if (after != before)
        Q_EMIT countChanged();
}
