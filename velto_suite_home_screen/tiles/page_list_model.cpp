/*
 * Presents a bare page count as a flat list in which each row gives its own number, counted from
 * 0.
 */
#include "tiles/page_list_model.h"

#include <algorithm>

void PageListModel::setCount(int count)
{
    count = std::max(0, count);
    if (count == m_count)
        return;
    if (count > m_count) {
        // Row ranges include both ends: going from 3 pages to 5 inserts rows 3 to 4, and going
        // back removes the same two.
        beginInsertRows({}, m_count, count - 1);
        m_count = count;
        endInsertRows();
    } else {
        beginRemoveRows({}, count, m_count - 1);
        m_count = count;
        endRemoveRows();
    }
    Q_EMIT countChanged();
}

int PageListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant PageListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || (role != kPageRole && role != Qt::DisplayRole))
        return {};
    return index.row();
}

QHash<int, QByteArray> PageListModel::roleNames() const
{
    return {{kPageRole, "page"}};
}
