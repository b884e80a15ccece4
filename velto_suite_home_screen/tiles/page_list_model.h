#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The pages of the paged All Apps view as rows (role "page": the page's number). A new page
// count inserts or removes pages at the end, so the pages that stay keep their views.
class PageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return m_count; }
    void setCount(int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    static constexpr int kPageRole = Qt::UserRole + 1;
    int m_count = 0;
};
