#pragma once

#include "bar_controller.h"
#include "home_list_models.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The entries of one place of one bar (its fixed start, its scrolling middle or its fixed end),
// for a given fit. Rows follow the bar's contents and change only where the contents changed,
// so an entry being dragged keeps its delegate while the page redraws around it.
class BarEntriesModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BarController *controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(QString barId READ barId WRITE setBarId NOTIFY inputsChanged)
    Q_PROPERTY(int fit READ fit WRITE setFit NOTIFY inputsChanged)
    // "start", "middle" or "end"
    Q_PROPERTY(QString part READ part WRITE setPart NOTIFY inputsChanged)

public:
    enum Role { EntryIdRole = Qt::UserRole + 1, KindRole, LabelRole, IconUrlRole, TopNameRole };
    Q_ENUM(Role)

    using HomeListModel::HomeListModel;

    BarController *controller() const { return m_controller; }
    void setController(BarController *controller);
    QString barId() const { return m_barId; }
    void setBarId(const QString &barId);
    int fit() const { return m_fit; }
    void setFit(int fit);
    QString part() const;
    void setPart(const QString &part);

    const QList<BarController::Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputsChanged();

private:
    void update();

    QPointer<BarController> m_controller;
    QMetaObject::Connection m_connection;
    QString m_barId;
    int m_fit = 1;
    BarController::Part m_part = BarController::Part::Middle;
    QList<BarController::Entry> m_entries;
};

// The ids of a group of bars, from the bar list the page computes. Rows change only where the
// ids change, so saving a bar (which hands the page a new list) keeps every bar's view, and a
// drag that started in one of them, alive.
class BarListModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    // The bars as the page lists them (objects with an "id" member).
    Q_PROPERTY(QVariantList bars READ bars WRITE setBars NOTIFY barsChanged)

public:
    enum Role { BarIdRole = Qt::UserRole + 1 };
    Q_ENUM(Role)

    using HomeListModel::HomeListModel;

    QVariantList bars() const { return m_bars; }
    void setBars(const QVariantList &bars);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void barsChanged();

private:
    QVariantList m_bars;
    QStringList m_ids;
};
