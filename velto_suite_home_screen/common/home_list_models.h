#pragma once

#include "common/records.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Lists of catalogue records as QML sees them. A list is replaced as a whole, and the model
// announces only what really differs: records are compared by identity, so an unchanged
// catalogue costs no signal at all, and a search keystroke removes only the rows that no longer
// match and inserts only those that match again; every other row keeps its delegate.
class HomeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    // The row as a map of its role names; an empty map when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();
    // After the last row signal of one replacement: followers that refill from the list (the
    // pages) wait for it, so rows that a later run of the same replacement takes away again are
    // never built.
    void rowsReplaced();

protected:
    // Replaces stored by next. sameRecord tells whether two entries hold the very same record;
    // sameData whether such entries also show the same data.
    template<typename E, typename SameRecord, typename SameData>
    void replaceRows(QList<E> &stored, QList<E> next, SameRecord sameRecord, SameData sameData);
    // The same for entries with a key of their own (unique within a list): rows that keep their
    // key and their relative order stay, the others are removed or inserted in runs. A new
    // order (another sort) falls back to replaceRows.
    template<typename E, typename KeyOf, typename SameData>
    void replaceRowsByKey(QList<E> &stored, QList<E> next, KeyOf keyOf, SameData sameData);

private:
    // Beyond this many runs of removed or inserted rows, the rest of the list is replaced as one
    // run: a view shows the head of a long list, and a signal per scattered row would cost more
    // than building the few cells of the rest again.
    static constexpr int kMaxRuns = 64;
};

class AppListModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of apps are made by the home screen state")

public:
    enum Role { LabelRole = Qt::UserRole + 1, PackageRole, IconUrlRole, HiddenRole };
    Q_ENUM(Role)

    struct Entry {
        AppPtr app;
        bool hidden
                = false; // the package is in the hidden set (shown only in edit mode or on request)
    };

    using HomeListModel::HomeListModel;

    void setEntries(QList<Entry> entries);
    const QList<Entry> &entries() const { return m_entries; }
    QList<AppPtr> apps() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Entry> m_entries;
};

class WidgetListModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists of widgets are made by the home screen state")

public:
    enum Role { WidgetIdRole = Qt::UserRole + 1, NameRole, ImageUrlRole };
    Q_ENUM(Role)

    using HomeListModel::HomeListModel;

    void setWidgets(QList<WidgetPtr> widgets);
    const QList<WidgetPtr> &widgets() const { return m_widgets; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<WidgetPtr> m_widgets;
};

template<typename E, typename SameRecord, typename SameData>
void HomeListModel::replaceRows(QList<E> &stored, QList<E> next, SameRecord sameRecord,
                                SameData sameData)
{
    const qsizetype oldSize = stored.size();
    const qsizetype newSize = next.size();
    qsizetype head = 0;
    while (head < oldSize && head < newSize && sameRecord(stored[head], next[head]))
        ++head;
    qsizetype tail = 0;
    while (tail < oldSize - head && tail < newSize - head
           && sameRecord(stored[oldSize - 1 - tail], next[newSize - 1 - tail]))
        ++tail;

    // Rows kept in place whose shown data changed (for example an app that became hidden).
    qsizetype firstChanged = -1;
    qsizetype lastChanged = -1;
    auto noteKept = [&](qsizetype oldRow, qsizetype newRow) {
        if (!sameData(stored[oldRow], next[newRow])) {
            if (firstChanged < 0)
                firstChanged = newRow;
            lastChanged = newRow;
        }
    };
    for (qsizetype row = 0; row < head; ++row)
        noteKept(row, row);
    for (qsizetype k = 0; k < tail; ++k)
        noteKept(oldSize - 1 - k, newSize - 1 - k);

    const qsizetype oldMiddle = oldSize - head - tail;
    const qsizetype newMiddle = newSize - head - tail;
    if (oldMiddle > 0) {
        beginRemoveRows({}, int(head), int(head + oldMiddle - 1));
        stored.remove(head, oldMiddle);
        endRemoveRows();
    }
    if (newMiddle > 0) {
        beginInsertRows({}, int(head), int(head + newMiddle - 1));
        stored = std::move(next);
        endInsertRows();
    } else {
        stored = std::move(next);
    }
    if (firstChanged >= 0)
        Q_EMIT dataChanged(index(int(firstChanged)), index(int(lastChanged)));
    if (oldSize != newSize)
        Q_EMIT countChanged();
    Q_EMIT rowsReplaced();
}

template<typename E, typename KeyOf, typename SameData>
void HomeListModel::replaceRowsByKey(QList<E> &stored, QList<E> next, KeyOf keyOf,
                                     SameData sameData)
{
    using Key = std::decay_t<decltype(keyOf(next.front()))>;
    const QList<E> old = stored;
    const qsizetype oldSize = old.size();
    const qsizetype newSize = next.size();
    QHash<Key, qsizetype> newAt;
    newAt.reserve(newSize);
    for (qsizetype j = 0; j < newSize; ++j)
        newAt.insert(keyOf(next[j]), j);
    QHash<Key, qsizetype> oldAt;
    oldAt.reserve(oldSize);
    for (qsizetype i = 0; i < oldSize; ++i)
        oldAt.insert(keyOf(old[i]), i);
    bool ordered = newAt.size() == newSize && oldAt.size() == oldSize;
    for (qsizetype i = 0, lastNew = -1; ordered && i < oldSize; ++i) {
        const auto found = newAt.constFind(keyOf(old[i]));
        if (found == newAt.constEnd())
            continue;
        ordered = found.value() > lastNew;
        lastNew = found.value();
    }
    if (!ordered) {
        replaceRows(
                stored, std::move(next),
                [&](const E &a, const E &b) { return keyOf(a) == keyOf(b); }, sameData);
        return;
    }

    qsizetype i = 0; // next row of the old list
    qsizetype j = 0; // next row of the new list
    qsizetype row = 0; // rows before this one are final
    int runs = 0;
    qsizetype firstChanged = -1;
    qsizetype lastChanged = -1;
    while ((i < oldSize || j < newSize) && runs < kMaxRuns) {
        if (i < oldSize && j < newSize && keyOf(old[i]) == keyOf(next[j])) {
            if (!sameData(old[i], next[j])) {
                if (firstChanged < 0)
                    firstChanged = row;
                lastChanged = row;
            }
            stored[row] = next[j];
            ++i, ++j, ++row;
        } else if (i < oldSize && !newAt.contains(keyOf(old[i]))) {
            qsizetype end = i + 1;
            while (end < oldSize && !newAt.contains(keyOf(old[end])))
                ++end;
            beginRemoveRows({}, int(row), int(row + end - i - 1));
            stored.remove(row, end - i);
            endRemoveRows();
            i = end;
            ++runs;
        } else {
            qsizetype end = j + 1;
            while (end < newSize && !oldAt.contains(keyOf(next[end])))
                ++end;
            beginInsertRows({}, int(row), int(row + end - j - 1));
            stored.insert(row, end - j, E {});
            for (qsizetype k = j; k < end; ++k)
                stored[row + k - j] = next[k];
            endInsertRows();
            row += end - j;
            j = end;
            ++runs;
        }
    }
    if (i < oldSize) {
        beginRemoveRows({}, int(row), int(row + oldSize - i - 1));
        stored.remove(row, oldSize - i);
        endRemoveRows();
    }
    if (j < newSize) {
        beginInsertRows({}, int(row), int(row + newSize - j - 1));
        stored = std::move(next);
        endInsertRows();
    } else {
        stored = std::move(next);
    }
    if (firstChanged >= 0)
        Q_EMIT dataChanged(index(int(firstChanged)), index(int(lastChanged)));
    if (oldSize != newSize)
        Q_EMIT countChanged();
    Q_EMIT rowsReplaced();
}
