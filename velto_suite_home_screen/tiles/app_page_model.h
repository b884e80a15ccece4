#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One page of the paged All Apps view: the rows [first, first + size) of the tiles model, as a
// proxy that follows its source row by row. A page row follows its source row through the
// source's inserts and removals, and other changes match rows by the source's "key" role, so a
// keystroke that filters the list keeps the cells of the apps still on the page, removes those
// that left it and inserts those that moved onto it; nothing on the page is built twice.
class AppPageModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QAbstractItemModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    QAbstractItemModel *source() const { return m_source; }
    void setSource(QAbstractItemModel *source);
    int first() const { return m_first; }
    void setFirst(int first);
    int size() const { return m_size; }
    void setSize(int size);
    int count() const { return int(m_keys.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The source row shown at `row`, or -1.
    int sourceRow(int row) const;

Q_SIGNALS:
    void sourceChanged();
    void firstChanged();
    void sizeChanged();
    void countChanged();

private Q_SLOTS:
    // Drops the rows that left the page's window of source rows and adds those it lacks.
    void follow();

private:
    void sync();
    // The source's rows came or went: the page's rows follow their source rows, so a keystroke
    // costs a pass over the page per run of rows, without reading the source's keys again.
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    // Drops the rows whose source row went; the rest waits for the end of the source's change.
    void dropGone();
    // Removes the rows whose source row `leaves` picks.
    template<typename Leaves> void removeRowsWhere(Leaves leaves);
    void sourceDataChanged(const QModelIndex &from, const QModelIndex &to, const QList<int> &roles);
    QVariant keyAt(int sourceRow) const;

    QPointer<QAbstractItemModel> m_source;
    // The source tells when one change of its rows is complete (a signal "rowsReplaced()"):
    // the page then refills once, instead of after every run of rows.
    bool m_batched = false;
    QList<QMetaObject::Connection> m_connections;
    int m_keyRole = -1;
    int m_first = 0;
    int m_size = 0;
    // Per row of the page: the source's key and the source row that now holds it.
    QList<QVariant> m_keys;
    QList<int> m_rows;
};
