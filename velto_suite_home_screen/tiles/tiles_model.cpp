/*
 * Joins two sources into one flat list: leading rows held here as strings, then the rows of the
 * state's app model, read on demand. `setState` wires up the app model so that its row changes are
 * passed on, shifted by the number of leading rows. Changes of the settings, the edit mode or
 * `withTools` go through `updateLeading`, which swaps the leading rows when they differ from those
 * held. The held list sets the offset, so it changes only between a begin and an end call.
 */
#include "tiles/tiles_model.h"
#include "common/connections.h"

namespace {
const QString kTool = QStringLiteral("tool");
const QString kAddTool = QStringLiteral("addTool");
const QString kApp = QStringLiteral("app");
} // namespace

void TilesModel::setState(HomeScreenState *state)
{
    if (m_state == state)
        return;
    beginResetModel();
    disconnectAll(m_connections);
    m_state = state;
    m_apps = state ? state->listedAppsModel() : nullptr;
    // Needs `m_state` already set, since `leadingRows` reads it; inside the reset no row signals
    // are due for it.
    m_leading = leadingRows();
    if (m_apps) {
        AppListModel *apps = m_apps;
        m_connections = {
                connect(apps, &QAbstractItemModel::rowsAboutToBeInserted, this,
                        [this](const QModelIndex &, int first, int last) {
                            // With 3 leading rows, apps 0 to 1 become rows 3 to 4. This has to
                            // happen before the app model grows, because `rowCount` reads that
                            // model directly and must still give the old number here.
                            beginInsertRows({}, first + leading(), last + leading());
                        }),
                connect(apps, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); }),
                connect(apps, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                        [this](const QModelIndex &, int first, int last) {
                            beginRemoveRows({}, first + leading(), last + leading());
                        }),
                connect(apps, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); }),
                // Once per change of the list, not once per run of rows.
                connect(apps, &HomeListModel::countChanged, this, &TilesModel::countChanged),
                connect(apps, &HomeListModel::rowsReplaced, this, &TilesModel::rowsReplaced),
                connect(apps, &QAbstractItemModel::modelAboutToBeReset, this,
                        [this] { beginResetModel(); }),
                connect(apps, &QAbstractItemModel::modelReset, this,
                        [this] {
                            endResetModel();
                            Q_EMIT countChanged();
                        }),
                connect(apps, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex &from, const QModelIndex &to) {
                            Q_EMIT dataChanged(index(from.row() + leading()),
                                               index(to.row() + leading()));
                        }),
                connect(state->settings(), &HomeSettings::changed, this,
                        &TilesModel::updateLeading),
                connect(state, &HomeScreenState::editingChanged, this, &TilesModel::updateLeading),
        };
    }
    endResetModel();
    Q_EMIT stateChanged();
    Q_EMIT countChanged();
}

void TilesModel::setWithTools(bool withTools)
{
    if (m_withTools == withTools)
        return;
    m_withTools = withTools;
    // Without a state the leading rows are empty either way, so the flag then takes effect once
    // `setState` builds them.
    updateLeading();
    Q_EMIT withToolsChanged();
}

QStringList TilesModel::leadingRows() const
{
    QStringList rows;
    if (!m_state || !m_withTools)
        return rows;
    rows = m_state->settings()->toolNames();
    // The empty string stands for the add tile, and `data` tells it from a tool by that alone.
    if (m_state->editing())
        rows.append(QString());
    return rows;
}

void TilesModel::updateLeading()
{
    const QStringList next = leadingRows();
    if (next == m_leading)
        return;
    // The leading rows are few; replacing them whole keeps the app rows' delegates in place.
    if (!m_leading.isEmpty()) {
        // Going from two tools to three removes rows 0 to 1, then inserts rows 0 to 2. In between
        // the offset is 0 and the apps start at row 0, which matches what has been announced.
        beginRemoveRows({}, 0, leading() - 1);
        m_leading.clear();
        endRemoveRows();
    }
    if (!next.isEmpty()) {
        beginInsertRows({}, 0, int(next.size()) - 1);
        m_leading = next;
        endInsertRows();
    }
    // Sent once after both steps, even if the count ends up the same, as when one tool replaces
    // another.
    Q_EMIT countChanged();
    Q_EMIT rowsReplaced();
}

int TilesModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return leading() + (m_apps ? m_apps->rowCount() : 0);
}

QVariant TilesModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    // The range check also covers a null `m_apps`: `rowCount` then equals `leading()`, so no row
    // gets as far as the app lookup below.
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    if (row < leading()) {
        const QString &tool = m_leading[row];
        switch (role) {
        case KindRole:
            return tool.isEmpty() ? kAddTool : kTool;
        case ToolRole:
            return tool;
        case HiddenRole:
            return false;
        case KeyRole:
            return tool.isEmpty() ? kAddTool : QStringLiteral("tool:") + tool;
        // Leading rows have no label, package or icon, so those roles give an invalid value.
        default:
            return {};
        }
    }
    const QModelIndex appIndex = m_apps->index(row - leading());
    switch (role) {
    case KindRole:
        return kApp;
    case ToolRole:
        return QString();
    case LabelRole:
        return m_apps->data(appIndex, AppListModel::LabelRole);
    case PackageRole:
        return m_apps->data(appIndex, AppListModel::PackageRole);
    case IconUrlRole:
        return m_apps->data(appIndex, AppListModel::IconUrlRole);
    case HiddenRole:
        return m_apps->data(appIndex, AppListModel::HiddenRole);
    // The prefix keeps an app and a tool apart even if their names are the same text.
    case KeyRole:
        return QStringLiteral("app:")
                + m_apps->data(appIndex, AppListModel::PackageRole).toString();
    default:
        return {};
    }
}

QHash<int, QByteArray> TilesModel::roleNames() const
{
    return {{KindRole, "kind"},       {ToolRole, "tool"},       {LabelRole, "label"},
            {PackageRole, "package"}, {IconUrlRole, "iconUrl"}, {HiddenRole, "hidden"},
            {KeyRole, "key"}};
}

QVariantMap TilesModel::get(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= rowCount())
        return map;
    const QModelIndex at = index(row);
    // Kept in a local because `roleNames` returns a new hash on each call, and both iterators must
    // come from the same one.
    const auto names = roleNames();
    for (auto it = names.begin(); it != names.end(); ++it)
        map.insert(QString::fromUtf8(it.value()), data(at, it.key()));
    return map;
}
