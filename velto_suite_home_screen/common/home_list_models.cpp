/*
 * Hands lists of app and widget records to QML, row by row and role by role. A new list goes
 * through replaceRowsByKey with each record's address as its key, which swaps the stored list and
 * emits the row, data and count signals. Views then read through rowCount and data, and get builds
 * its map from the same two plus roleNames, so a new role needs both a name and a case in data.
 */
#include "common/home_list_models.h"

QVariantMap HomeListModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    // Kept in a local because roleNames() builds a new hash per call, and begin and end must come
    // from the same one.
    const QHash<int, QByteArray> roles = roleNames();
    for (auto it = roles.begin(); it != roles.end(); ++it)
        map.insert(QString::fromUtf8(it.value()), data(index(row), it.key()));
    return map;
}

// The key is the address of the App, so a rebuilt record counts as another row even when its
// package is the same. With A, B, C stored and A, C coming in, C now hidden, row 1 is removed and
// then dataChanged covers row 1, where C now stands. An app listed twice sends the whole change
// through replaceRows.
void AppListModel::setEntries(QList<Entry> entries)
{
    replaceRowsByKey(
            m_entries, std::move(entries), [](const Entry &entry) { return entry.app.get(); },
            [](const Entry &a, const Entry &b) { return a.hidden == b.hidden; });
}

QList<AppPtr> AppListModel::apps() const
{
    QList<AppPtr> apps;
    apps.reserve(m_entries.size());
    for (const Entry &entry : m_entries)
        apps.append(entry.app);
    return apps;
}

int AppListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children; answering the size there would make the
    // list look like a tree.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant AppListModel::data(const QModelIndex &index, int role) const
{
    // Refuses foreign and out-of-range indexes, so the unchecked list access below stays in
    // bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return entry.app->label;
    case PackageRole:
        return entry.app->package;
    case IconUrlRole:
        return entry.app->iconUrl();
    case HiddenRole:
        return entry.hidden;
    default:
        return {};
    }
}

QHash<int, QByteArray> AppListModel::roleNames() const
{
    return {{LabelRole, "label"},
            {PackageRole, "package"},
            {IconUrlRole, "iconUrl"},
            {HiddenRole, "hidden"}};
}

// Two entries with the same address share one immutable record, so their data cannot differ and no
// dataChanged is ever needed.
void WidgetListModel::setWidgets(QList<WidgetPtr> widgets)
{
    replaceRowsByKey(
            m_widgets, std::move(widgets), [](const WidgetPtr &widget) { return widget.get(); },
            [](const WidgetPtr &, const WidgetPtr &) { return true; });
}

int WidgetListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_widgets.size());
}

QVariant WidgetListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const WidgetPtr &widget = m_widgets[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return widget->name;
    case WidgetIdRole:
        return widget->id;
    // Both tests count: valid base64 may still hold no readable PNG, which leaves the image null
    // and gives an empty URL here.
    case ImageUrlRole:
        // The preview is already PNG in base64, which an Image reads as a data URL.
        return widget->png && !widget->image.isNull()
                ? QUrl(QStringLiteral("data:image/png;base64,") + *widget->png)
                : QUrl();
    default:
        return {};
    }
}

QHash<int, QByteArray> WidgetListModel::roleNames() const
{
    return {{WidgetIdRole, "widgetId"}, {NameRole, "name"}, {ImageUrlRole, "imageUrl"}};
}
