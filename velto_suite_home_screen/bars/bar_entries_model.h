#pragma once

#include "app/home_state_view.h"
#include "bars/bar_controller.h"
#include "common/home_list_models.h"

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

    QList<BarController::Entry> entries() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputsChanged();

private:
    // An entry and the label it showed; the flashlight's label follows its state.
    struct Row {
        BarController::Entry entry;
        QString label;
    };

    void update();
    QString labelOf(const BarController::Entry &entry) const;

    QPointer<BarController> m_controller;
    QMetaObject::Connection m_connection;
    QString m_barId;
    int m_fit = 1;
    BarController::Part m_part = BarController::Part::Middle;
    QList<Row> m_rows;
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

// One bar as its row and drop area show it: the texts, whether it is custom, how many middle
// entries fit the row's width, and what a drop will do. Each property notifies only when its
// value changes, so a drag over one bar re-runs the bindings of that bar's label alone.
class BarView : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BarController *controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(QString barId READ barId WRITE setBarId NOTIFY inputsChanged)
    // The width the row is drawn in; the edit controls take part of it while editing.
    Q_PROPERTY(double available READ available WRITE setAvailable NOTIFY inputsChanged)
    Q_PROPERTY(bool custom READ custom NOTIFY textsChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY textsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
    Q_PROPERTY(int fit READ fit NOTIFY fitChanged)
    Q_PROPERTY(QString dropLabel READ dropLabel NOTIFY dropLabelChanged)

public:
    using HomeStateView::HomeStateView;

    BarController *controller() const { return m_controller; }
    void setController(BarController *controller);
    QString barId() const { return m_barId; }
    void setBarId(const QString &barId);
    double available() const { return m_available; }
    void setAvailable(double available);

    bool custom() const { return m_custom; }
    QString caption() const { return m_caption; }
    QString hint() const { return m_hint; }
    int fit() const { return m_fit; }
    QString dropLabel() const { return m_dropLabel; }

Q_SIGNALS:
    void inputsChanged();
    void textsChanged();
    void fitChanged();
    void dropLabelChanged();

protected:
    QList<QMetaObject::Connection> follow(HomeScreenState *state) override;
    void refresh() override;

private:
    QPointer<BarController> m_controller;
    QMetaObject::Connection m_controllerConnection;
    QString m_barId;
    double m_available = 0;
    bool m_custom = false;
    QString m_caption;
    QString m_hint;
    int m_fit = 1;
    QString m_dropLabel;
};

// One list of the bar editor (the left group, or the right group with the first rightmost): the
// entry ids in order, each shown as BarController::entryInfo has it. Rows are moved, taken off
// and added one at a time, so the focused row keeps its delegate through a keyboard move.
class BarPicksModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
            BarController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(QStringList ids READ ids WRITE setIds NOTIFY idsChanged)

public:
    enum Role {
        EntryIdRole = Qt::UserRole + 1,
        KindRole,
        LabelRole,
        TitleRole,
        IconUrlRole,
        TopNameRole
    };
    Q_ENUM(Role)

    using HomeListModel::HomeListModel;

    BarController *controller() const { return m_controller; }
    void setController(BarController *controller);
    QStringList ids() const;
    void setIds(const QStringList &ids);

    // Moves the row at `from` to `to` (the row it is at afterwards); false when either is out
    // of range or they are the same.
    Q_INVOKABLE bool move(int from, int to);
    Q_INVOKABLE void removeAt(int row);
    Q_INVOKABLE void append(const QString &id);
    // Where a row dragged to `y` (its top, in the list's coordinates) lands among `count` rows
    // of `rowHeight`: the nearest slot, within the list.
    Q_INVOKABLE static int dropIndex(double y, double rowHeight, int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                  const QModelIndex &destinationParent, int destinationChild) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

Q_SIGNALS:
    void controllerChanged();
    void idsChanged();

private:
    QVariantMap infoOf(const QString &id) const;
    void update();

    QPointer<BarController> m_controller;
    QMetaObject::Connection m_connection;
    QList<QVariantMap> m_rows;
};

// The editor's "Add apps" rows: top buttons in their fixed order, then apps A to Z, each on
// neither of the two lists.
class BarAddModel : public HomeListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BarController *controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(QStringList left READ left WRITE setLeft NOTIFY inputsChanged)
    Q_PROPERTY(QStringList right READ right WRITE setRight NOTIFY inputsChanged)

public:
    using HomeListModel::HomeListModel;

    BarController *controller() const { return m_controller; }
    void setController(BarController *controller);
    QStringList left() const { return m_left; }
    void setLeft(const QStringList &left);
    QStringList right() const { return m_right; }
    void setRight(const QStringList &right);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void inputsChanged();

private:
    void update();

    QPointer<BarController> m_controller;
    QMetaObject::Connection m_connection;
    QStringList m_left;
    QStringList m_right;
    QList<QVariantMap> m_rows;
};
