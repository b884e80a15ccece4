#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_layout.h"
#include "bars/bar_controller.h"
#include "bars/bar_menu_rules.h"
#include "clock/home_clock.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>

// The rows of a context menu: the keyboard's and the screen reader's way to every drop the
// page offers by dragging. Each row runs the C++ operation the matching drop runs (a bar's drop
// rule, removeFromBar, setHidden, the host's app information, moveDate), so a choice from the
// menu and a drop store exactly the same thing.
class ContextMenuModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BarController *controller READ controller WRITE setController NOTIFY changed)
    Q_PROPERTY(HomeLayout *layout READ layout WRITE setLayout NOTIFY changed)
    // What the menu is about, for its accessible name ("Calculator", "Top Quick Launch Bar").
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, EnabledRole };

    explicit ContextMenuModel(QObject *parent = nullptr);

    BarController *controller() const { return m_controller; }
    void setController(BarController *controller);
    HomeLayout *layout() const { return m_layout; }
    void setLayout(HomeLayout *layout);
    QString title() const { return m_title; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Fill the rows for one control. An app tile of All Apps (normal mode): the bars it can join,
    // "Hide Icon", "App Info".
    Q_INVOKABLE void showApp(const QString &package);
    // A top button of the search row: the custom bars it can join.
    Q_INVOKABLE void showTopButton(const QString &topId);
    // An entry of a bar: moves within the bar, to the other bars, off the bar, and for an app
    // "Hide Icon" and "App Info".
    Q_INVOKABLE void showBarEntry(const QString &barId, const QString &entry);
    // The date in edit mode: its other place.
    Q_INVOKABLE void showDate(HomeClock *clock);

    // Runs a row. True when the menu stays open with new rows (a picker of positions).
    Q_INVOKABLE bool run(int row);

    // The same operations for C++ and the tests; each completes when its save has finished.
    // Put the entry on a bar at a place; when it came from another bar it leaves that one,
    // after the drop is stored, as a drop from one bar onto another does.
    QCoro::Task<> place(QString barId, QString entry, BarMenuRules::Place place, int index = 0,
                        QString fromBar = {});

Q_SIGNALS:
    void changed();
    void titleChanged();

private:
    struct Row {
        QString text;
        bool enabled = true;
        // Runs the choice; returns true when it refilled the rows instead of finishing.
        std::function<bool()> action;
    };

    void reset(const QString &title, QList<Row> rows);
    bool editing() const;
    // Rows that put the entry on each bar that takes it, other than `exceptBar`: "Add to NAME"
    // (at the end) and "Add to NAME at a position…" for a custom bar (`moveWord` "Move to" for
    // entries already on a bar), "Pin right on NAME"; "Fix it left on NAME" / "Fix it right on
    // NAME" for an automatic bar.
    QList<Row> barRows(const QString &entry, const QString &exceptBar, const QString &fromBar,
                       const QString &verb);
    // Rows "Position 1" ... "Position N" for a custom bar.
    void showPositions(const QString &barId, const QString &entry, const QString &fromBar);

    QPointer<BarController> m_controller;
    QPointer<HomeLayout> m_layout;
    QString m_title;
    QList<Row> m_rows;
};
