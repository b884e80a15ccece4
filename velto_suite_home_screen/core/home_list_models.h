#pragma once

#include "records.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// Lists of catalogue records as QML sees them. A list is replaced as a whole, and the model
// announces only what really differs: records are compared by identity, so an unchanged
// catalogue costs no signal at all, and a search keystroke removes and inserts only the rows
// between the unchanged head and tail of the list.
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

protected:
    // Replaces stored by next. sameRecord tells whether two entries hold the very same record;
    // sameData whether such entries also show the same data.
    template<typename E, typename SameRecord, typename SameData>
    void replaceRows(QList<E> &stored, QList<E> next, SameRecord sameRecord, SameData sameData);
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
}
