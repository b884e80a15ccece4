/*
 * Shows a window of a source model's rows as a list model, turning changes of the source or the
 * window into row removals, moves and insertions. Two parallel lists hold the state and must keep
 * the same length: m_keys says what a page row stands for, m_rows which source row it is read
 * from. Source inserts and removals go through follow(), which works on row numbers; resets,
 * moves, layout changes and new window bounds go through sync(), which compares keys. Values are
 * not stored but read from the source on demand.
 */
#include "tiles/app_page_model.h"

#include "common/connections.h"

#include <algorithm>

void AppPageModel::setSource(QAbstractItemModel *source)
{
    if (source == m_source)
        return;
    disconnectAll(m_connections);
    // The swap happens inside a reset with both lists empty, since the role names can differ
    // between sources. The new source's rows come in afterwards as ordinary inserts, by the sync()
    // at the end.
    beginResetModel();
    m_source = source;
    m_keys.clear();
    m_rows.clear();
    // Without a "key" role this is -1, and follow() and sync() then keep the page empty.
    m_keyRole = source ? source->roleNames().key(QByteArrayLiteral("key"), -1) : -1;
    m_batched = source && source->metaObject()->indexOfSignal("rowsReplaced()") >= 0;
    endResetModel();
    if (source) {
        auto whole = [this] { sync(); };
        m_connections = {
                connect(source, &QAbstractItemModel::rowsInserted, this,
                        &AppPageModel::sourceRowsInserted),
                connect(source, &QAbstractItemModel::rowsRemoved, this,
                        &AppPageModel::sourceRowsRemoved),
                connect(source, &QAbstractItemModel::rowsMoved, this, whole),
                connect(source, &QAbstractItemModel::modelReset, this, whole),
                connect(source, &QAbstractItemModel::layoutChanged, this, whole),
                connect(source, &QAbstractItemModel::dataChanged, this,
                        &AppPageModel::sourceDataChanged),
        };
        // QAbstractItemModel has no such signal, so it can only be connected by name, and follow()
        // has to stay a slot for that.
        if (m_batched)
            m_connections.append(connect(source, SIGNAL(rowsReplaced()), this, SLOT(follow())));
    }
    Q_EMIT sourceChanged();
    sync();
}

void AppPageModel::setFirst(int first)
{
    if (first == m_first)
        return;
    m_first = first;
    Q_EMIT firstChanged();
    // Old and new windows can overlap, and sync() keeps the rows they share: with a size of 4,
    // going from first 0 to first 2 removes two rows and inserts two.
    sync();
}

void AppPageModel::setSize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    Q_EMIT sizeChanged();
    sync();
}

int AppPageModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

QVariant AppPageModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !m_source)
        return {};
    return m_source->data(m_source->index(m_rows[index.row()], 0), role);
}

QHash<int, QByteArray> AppPageModel::roleNames() const
{
    return m_source ? m_source->roleNames() : QHash<int, QByteArray> {};
}

int AppPageModel::sourceRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row] : -1;
}

QVariant AppPageModel::keyAt(int sourceRow) const
{
    return m_source->data(m_source->index(sourceRow, 0), m_keyRole);
}

void AppPageModel::sourceRowsInserted(const QModelIndex &, int first, int last)
{
    // Rows that come after the page leave it as it is.
    if (first >= m_first + m_size)
        return;
    const int added = last - first + 1;
    // This only renumbers. With the page on source rows 0 1 2 3, two rows inserted at 1 give 0 3 4
    // 5; follow() then drops 4 and 5 and fills in 1 and 2.
    for (int &row : m_rows) {
        if (row >= first)
            row += added;
    }
    // A batched source may have more runs to come, so the refill waits for its rowsReplaced().
    if (!m_batched)
        follow();
}

void AppPageModel::sourceRowsRemoved(const QModelIndex &, int first, int last)
{
    if (first >= m_first + m_size)
        return;
    const int removed = last - first + 1;
    // A removed source row is marked -1, which lies in no window. Removing row 1 from under 0 1 2
    // 3 leaves 0 -1 1 2; follow() drops the -1 and adds source row 3 if there is one.
    for (int &row : m_rows) {
        if (row > last)
            row -= removed;
        else if (row >= first)
            row = -1;
    }
    // The marked rows go at once even in a batch, because data() has no source row left to read
    // for them.
    if (m_batched)
        dropGone();
    else
        follow();
}

void AppPageModel::dropGone()
{
    const qsizetype oldCount = m_keys.size();
    removeRowsWhere([](int row) { return row < 0; });
    if (m_keys.size() != oldCount)
        Q_EMIT countChanged();
}

template<typename Leaves> void AppPageModel::removeRowsWhere(Leaves leaves)
{
    // In runs from the end, so that the rows before a run keep their numbers.
    for (qsizetype k = m_rows.size() - 1; k >= 0;) {
        if (!leaves(m_rows[k])) {
            --k;
            continue;
        }
        // The run grows towards the front: with 0 -1 -1 3 -1 and negative rows leaving, the last
        // row goes first, then the pair at 1 and 2 in one removal.
        qsizetype start = k;
        while (start > 0 && leaves(m_rows[start - 1]))
            --start;
        beginRemoveRows({}, int(start), int(k));
        m_keys.remove(start, k - start + 1);
        m_rows.remove(start, k - start + 1);
        endRemoveRows();
        k = start - 1;
    }
}

void AppPageModel::follow()
{
    const qsizetype oldCount = m_keys.size();
    const int begin = std::max(0, m_first);
    // The outer max keeps the range from turning inside out when the source is shorter than
    // m_first; the range is then empty and the page is cleared.
    const int end = m_source && m_keyRole >= 0 && m_size > 0
            ? std::max(begin, std::min(m_source->rowCount(), m_first + m_size))
            : begin;
    const auto onPage = [&](int row) { return row >= begin && row < end; };
    // Rows that went or slid off the page.
    removeRowsWhere([&](int row) { return !onPage(row); });
    // The rows left are in source order: the page's source rows they skip come in, in runs.
    qsizetype k = 0;
    for (int row = begin; row < end;) {
        if (k < m_rows.size() && m_rows[k] == row) {
            ++k;
            ++row;
            continue;
        }
        // The gap ends at the next kept row, or at the window's end after the last one. With 0 and
        // 3 kept of a window 0 to 3, source rows 1 and 2 are inserted together.
        const int stop = k < m_rows.size() ? m_rows[k] : end;
        beginInsertRows({}, int(k), int(k + stop - row - 1));
        for (int added = row; added < stop; ++added, ++k) {
            m_rows.insert(k, added);
            m_keys.insert(k, keyAt(added));
        }
        endInsertRows();
        row = stop;
    }
    if (m_keys.size() != oldCount)
        Q_EMIT countChanged();
}

void AppPageModel::sourceDataChanged(const QModelIndex &from, const QModelIndex &to,
                                     const QList<int> &roles)
{
    if (roles.isEmpty() || roles.contains(m_keyRole)) {
        // A key may have changed: the rows may now stand for other things.
        if (from.row() < m_first + m_size && to.row() >= m_first)
            sync();
    }
    // Worked out after any sync() above, so that m_rows is current. One range in page numbering
    // covers the touched rows, and nothing is sent when the change missed the page.
    int firstRow = -1;
    int lastRow = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row] >= from.row() && m_rows[row] <= to.row()) {
            if (firstRow < 0)
                firstRow = row;
            lastRow = row;
        }
    }
    if (firstRow >= 0)
        Q_EMIT dataChanged(index(firstRow), index(lastRow), roles);
}

// Builds the wanted page in full, then edits the old one into it by key. From A B C D to A C E, B
// and D are removed, A and C stay, and E is inserted.
void AppPageModel::sync()
{
    QList<QVariant> keys;
    QList<int> rows;
    if (m_source && m_keyRole >= 0 && m_size > 0) {
        const int end = std::min(m_source->rowCount(), m_first + m_size);
        for (int row = std::max(0, m_first); row < end; ++row) {
            keys.append(keyAt(row));
            rows.append(row);
        }
    }
    const qsizetype oldCount = m_keys.size();
    // Rows that stay take their new source rows first: they show the same thing there.
    for (qsizetype k = 0; k < m_keys.size(); ++k) {
        const qsizetype at = keys.indexOf(m_keys[k]);
        if (at >= 0)
            m_rows[k] = rows[at];
    }
    // Rows whose key left the page, in runs from the end.
    for (qsizetype k = m_keys.size() - 1; k >= 0;) {
        if (keys.contains(m_keys[k])) {
            --k;
            continue;
        }
        qsizetype start = k;
        while (start > 0 && !keys.contains(m_keys[start - 1]))
            --start;
        beginRemoveRows({}, int(start), int(k));
        m_keys.remove(start, k - start + 1);
        m_rows.remove(start, k - start + 1);
        endRemoveRows();
        k = start - 1;
    }
    // Then row by row: in place, moved up from further down, or new.
    for (qsizetype k = 0; k < keys.size(); ++k) {
        if (k < m_keys.size() && m_keys[k] == keys[k])
            continue;
        // Rows before k are final, so the search starts after it and a hit can only move up.
        const qsizetype at = m_keys.indexOf(keys[k], k + 1);
        if (at > k) {
            beginMoveRows({}, int(at), int(at), {}, int(k));
            m_keys.move(at, k);
            m_rows.move(at, k);
            endMoveRows();
            continue;
        }
        beginInsertRows({}, int(k), int(k));
        m_keys.insert(k, keys[k]);
        m_rows.insert(k, rows[k]);
        endInsertRows();
    }
    // Rows are left over here only when a key was repeated: A A B edited into A B becomes A B A,
    // and the last A goes.
    if (m_keys.size() > keys.size()) {
        beginRemoveRows({}, int(keys.size()), int(m_keys.size() - 1));
        m_keys.resize(keys.size());
        m_rows.resize(keys.size());
        endRemoveRows();
    }
    if (m_keys.size() != oldCount)
        Q_EMIT countChanged();
}
