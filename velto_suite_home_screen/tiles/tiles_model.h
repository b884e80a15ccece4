#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The tiles of the All Apps area, in order: one per tool of the settings' tool list, the
// "Add Widget" tile in edit mode, then one per listed app. The app rows follow the state's
// listed-apps model row for row, so a keystroke moves only the rows that changed.
class TilesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)
    // Tool rows are listed only when the page has a view for them.
    Q_PROPERTY(bool withTools READ withTools WRITE setWithTools NOTIFY withToolsChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        KindRole = Qt::UserRole + 100,
        ToolRole,
        LabelRole,
        PackageRole,
        IconUrlRole,
        HiddenRole,
        // What the row stands for, unique within the model: "app:" + package, "tool:" + tool
        // name, or "addTool". Slices of the model follow rows by it.
        KeyRole
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);
    bool withTools() const { return m_withTools; }
    void setWithTools(bool withTools);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // The row as a map of its role names; empty when out of range.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void stateChanged();
    void withToolsChanged();
    void countChanged();
    // After the last row signal of one change of the rows (see HomeListModel::rowsReplaced).
    void rowsReplaced();

private:
    // The rows before the apps: tool names, then "" for the "Add Widget" tile.
    QStringList leadingRows() const;
    void updateLeading();
    int leading() const { return int(m_leading.size()); }

    QPointer<HomeScreenState> m_state;
    QPointer<AppListModel> m_apps;
    QList<QMetaObject::Connection> m_connections;
    QStringList m_leading;
    bool m_withTools = false;
};
