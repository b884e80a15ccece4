/*
 * Feeds the quick bars to the user interface as Qt list models and one view object. A setter
 * stores its input, announces it and recomputes, and the new rows go to a replace helper that is
 * told how to match and compare them. The entry, picks and add models also recompute when their
 * controller reports a change, while the bar view follows the state its controller carries. The
 * picks model differs in that it holds an order the user edits, so a controller change refreshes
 * what its rows show but leaves the ids and their order alone.
 */
#include "bars/bar_entries_model.h"
#include "bars/bar_rules.h"
#include "common/connections.h"

#include <QtMath>

#include <algorithm>

void BarEntriesModel::setController(BarController *controller)
{
    if (controller == m_controller)
        return;
    // The old connection has to go before the pointer is replaced, or the previous controller
    // would still trigger update() here.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &BarController::changed, this, &BarEntriesModel::update);
    Q_EMIT inputsChanged();
    // The signal goes out before the rows are rebuilt, so a slot run directly by inputsChanged
    // still reads the old rows.
    update();
}

void BarEntriesModel::setBarId(const QString &barId)
{
    if (barId == m_barId)
        return;
    m_barId = barId;
    Q_EMIT inputsChanged();
    update();
}

void BarEntriesModel::setFit(int fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    Q_EMIT inputsChanged();
    update();
}

QString BarEntriesModel::part() const
{
    switch (m_part) {
    case BarController::Part::Start:
        return QStringLiteral("start");
    case BarController::Part::End:
        return QStringLiteral("end");
    // Middle shares the return below the switch. Without a default case, a compiler that checks
    // switches can point out a newly added place.
    case BarController::Part::Middle:
        break;
    }
    return QStringLiteral("middle");
}

void BarEntriesModel::setPart(const QString &part)
{
    // Text other than "start" and "end" counts as the middle, so setting an unknown word on a
    // middle model changes nothing and sends no signal.
    const BarController::Part next = part == QLatin1String("start") ? BarController::Part::Start
            : part == QLatin1String("end")                          ? BarController::Part::End
                                                                    : BarController::Part::Middle;
    if (next == m_part)
        return;
    m_part = next;
    Q_EMIT inputsChanged();
    update();
}

QString BarEntriesModel::labelOf(const BarController::Entry &entry) const
{
    // The controller's label is preferred because it can follow the button's state. The leading ::
    // is needed: inside this class a plain labelOf names this method, which takes an Entry and not
    // a button.
    if (entry.button)
        return m_controller ? m_controller->topLabel(*entry.button) : ::labelOf(*entry.button);
    return entry.app ? entry.app->label : QString();
}

void BarEntriesModel::update()
{
    QList<Row> next;
    // Without a controller, or with an id that no bar has, `next` stays empty and the replacement
    // below clears the model.
    if (m_controller) {
        if (const auto bar = m_controller->barById(m_barId)) {
            // Kept in a named local because `entries` refers to one of its three lists and is read
            // until the loop ends.
            BarController::Contents contents = m_controller->contents(*bar, m_fit);
            const QList<BarController::Entry> &entries = m_part == BarController::Part::Start
                    ? contents.start
                    : m_part == BarController::Part::End ? contents.end
                                                         : contents.middle;
            next.reserve(entries.size());
            for (const BarController::Entry &entry : entries)
                next.append(Row {entry, labelOf(entry)});
        }
    }
    // The same id and record keep their row; the flashlight's row changes in place when its
    // label does.
    replaceRows(
            m_rows, std::move(next), [](const Row &a, const Row &b) { return a.entry == b.entry; },
            [](const Row &a, const Row &b) { return a.label == b.label; });
}

// Gives the entries in row order without their stored labels, which belong to the display only.
QList<BarController::Entry> BarEntriesModel::entries() const
{
    QList<BarController::Entry> entries;
    entries.reserve(m_rows.size());
    for (const Row &row : m_rows)
        entries.append(row.entry);
    return entries;
}

int BarEntriesModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which would be a row, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BarEntriesModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index that is invalid, has a parent, is out of range or belongs to another
    // model, so at() below gets an existing row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows.at(index.row());
    const BarController::Entry &entry = row.entry;
    switch (role) {
    case EntryIdRole:
        return entry.id;
    case KindRole:
        return entry.button ? QStringLiteral("top") : QStringLiteral("app");
    case Qt::DisplayRole:
    case LabelRole:
        // The label comes from the row, not from a new labelOf() call, so the view shows the same
        // text that update() compares to detect a change.
        return row.label;
    case IconUrlRole:
        return entry.app ? entry.app->iconUrl() : QUrl();
    case TopNameRole:
        return entry.button ? nameOf(*entry.button) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> BarEntriesModel::roleNames() const
{
    return {{EntryIdRole, "entryId"},
            {KindRole, "kind"},
            {LabelRole, "label"},
            {IconUrlRole, "iconUrl"},
            {TopNameRole, "topName"}};
}

void BarListModel::setBars(const QVariantList &bars)
{
    // There is no equality check here: barsChanged goes out on each call, even when the ids, and
    // so the rows, stay the same.
    m_bars = bars;
    QStringList ids;
    for (const QVariant &bar : bars)
        ids.append(bar.toMap().value(QStringLiteral("id")).toString());
    // The id is all that a row shows, so two rows with the same id have nothing left to differ in
    // and the second comparison can say true.
    replaceRows(
            m_ids, std::move(ids), [](const QString &a, const QString &b) { return a == b; },
            [](const QString &, const QString &) { return true; });
    Q_EMIT barsChanged();
}

int BarListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant BarListModel::data(const QModelIndex &index, int role) const
{
    // BarIdRole is the only role served; Qt::DisplayRole gets an invalid value as well.
    if (!index.isValid() || index.row() >= m_ids.size() || role != BarIdRole)
        return {};
    return m_ids.at(index.row());
}

QHash<int, QByteArray> BarListModel::roleNames() const
{
    return {{BarIdRole, "barId"}};
}

void BarView::setController(BarController *controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_controllerConnection);
    m_controller = controller;
    if (controller)
        m_controllerConnection = connect(controller, &HomeStateView::stateChanged, this,
                                         [this] { setState(m_controller->state()); });
    Q_EMIT inputsChanged();
    // Two controllers may carry the same state. The bar looked up through the new one can still
    // differ, so in that case notify() is called directly instead of passing on a state that has
    // not changed.
    if (state() != (controller ? controller->state() : nullptr))
        setState(controller ? controller->state() : nullptr);
    else
        notify();
}

void BarView::setBarId(const QString &barId)
{
    if (barId == m_barId)
        return;
    m_barId = barId;
    Q_EMIT inputsChanged();
    notify();
}

void BarView::setAvailable(double available)
{
    if (available == m_available)
        return;
    m_available = available;
    Q_EMIT inputsChanged();
    notify();
}

QList<QMetaObject::Connection> BarView::follow(HomeScreenState *state)
{
    // The hover of a drag changes the drop label.
    return {connect(state, &HomeScreenState::dragChanged, this, &BarView::notify)};
}

// Works out the five values first, then stores and announces them in three groups. Each group is
// stored before its signal, so a slot reads the new values of that group; a slot on textsChanged,
// however, still sees the previous fit and drop label.
void BarView::refresh()
{
    const auto bar = m_controller ? m_controller->barById(m_barId) : std::nullopt;
    const bool custom = bar && !BarRules::isAutomatic(*bar);
    const QString caption = bar ? BarRules::caption(*bar) : QString();
    const QString hint = bar ? BarRules::hint(*bar) : QString();
    // An unknown bar gets 1, which is also the lowest number fitFor() returns, so readers of `fit`
    // do not meet a zero.
    const int fit = bar ? BarRules::fitFor(*bar, BarRules::rowWidth(m_available, editing())) : 1;
    // Hovering the right part counts only together with a hover over this bar. Without a bar or a
    // state the label is empty.
    const QString dropLabel = bar && state()
            ? BarRules::dropLabel(*bar, state()->hoverBar() == m_barId, state()->hoverRight())
            : QString();
    if (custom != m_custom || caption != m_caption || hint != m_hint) {
        m_custom = custom;
        m_caption = caption;
        m_hint = hint;
        Q_EMIT textsChanged();
    }
    if (fit != m_fit) {
        m_fit = fit;
        Q_EMIT fitChanged();
    }
    if (dropLabel != m_dropLabel) {
        m_dropLabel = dropLabel;
        Q_EMIT dropLabelChanged();
    }
}

void BarPicksModel::setController(BarController *controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &BarController::changed, this, &BarPicksModel::update);
    Q_EMIT controllerChanged();
    update();
}

// The rows are the only record of the ids; no second list has to be kept in step with them.
QStringList BarPicksModel::ids() const
{
    QStringList ids;
    ids.reserve(m_rows.size());
    for (const QVariantMap &row : m_rows)
        ids.append(row.value(QStringLiteral("id")).toString());
    return ids;
}

QVariantMap BarPicksModel::infoOf(const QString &id) const
{
    // The map must carry the id under "id", because ids() and update() read it back from the row.
    // Without a controller it holds nothing else, and the other texts read as empty until
    // setController() runs update().
    return m_controller ? m_controller->entryInfo(id) : QVariantMap {{QStringLiteral("id"), id}};
}

void BarPicksModel::setIds(const QStringList &ids)
{
    if (ids == this->ids())
        return;
    QList<QVariantMap> next;
    next.reserve(ids.size());
    for (const QString &id : ids)
        next.append(infoOf(id));
    // A list may name an entry twice, so rows are matched by position around what changed.
    replaceRows(
            m_rows, std::move(next),
            [](const QVariantMap &a, const QVariantMap &b) {
                return a.value(QStringLiteral("id")) == b.value(QStringLiteral("id"));
            },
            [](const QVariantMap &a, const QVariantMap &b) { return a == b; });
    Q_EMIT idsChanged();
}

void BarPicksModel::update()
{
    // The catalogue or a top button's state changed: the same ids, shown as they read now.
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        QVariantMap info = infoOf(m_rows[row].value(QStringLiteral("id")).toString());
        // Rows that read the same are skipped, so a change to one button does not redraw the whole
        // list.
        if (info != m_rows[row]) {
            m_rows[row] = std::move(info);
            Q_EMIT dataChanged(index(int(row)), index(int(row)));
        }
    }
}

// For rows A B C D, move(0, 2) asks moveRows for destination 3 and gives B C A D, with A at row 2.
// Going up, move(2, 0) passes 0 unchanged and gives C A B D.
bool BarPicksModel::move(int from, int to)
{
    if (from == to)
        return false;
    // moveRows names the row the moved one goes before, counted before the move.
    return moveRows({}, from, 1, {}, to > from ? to + 1 : to);
}

void BarPicksModel::removeAt(int row)
{
    // removeRows() checks the range, so a row outside the list changes nothing and sends no
    // signal.
    removeRows(row, 1);
}

void BarPicksModel::append(const QString &id)
{
    // The new row's number is the size before the insertion, and beginInsertRows must be told it
    // before the list grows. An id already in the list is added again.
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows.append(infoOf(id));
    endInsertRows();
    Q_EMIT countChanged();
    Q_EMIT idsChanged();
}

int BarPicksModel::dropIndex(double y, double rowHeight, int count)
{
    // Also keeps the division away from zero and the upper bound of the clamp from falling below
    // the lower one.
    if (count <= 0 || rowHeight <= 0)
        return 0;
    // With rows 50 high and three of them, y = 70 gives 1.4 and so slot 1, while y = 130 gives
    // 2.6, rounds to 3 and is held at 2.
    return std::clamp(int(qRound(y / rowHeight)), 0, count - 1);
}

bool BarPicksModel::moveRows(const QModelIndex &sourceParent, int sourceRow, int count,
                             const QModelIndex &destinationParent, int destinationChild)
{
    const int size = int(m_rows.size());
    // A destination from sourceRow to sourceRow + count would leave the order as it is. Qt refuses
    // such a move too, so it is reported as false and nothing is announced.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0
        || sourceRow + count > size || destinationChild < 0 || destinationChild > size
        || (destinationChild >= sourceRow && destinationChild <= sourceRow + count))
        return false;
    // Qt expects the last row of the block here, not the row after it, and wants the call before
    // the list is touched.
    if (!beginMoveRows({}, sourceRow, sourceRow + count - 1, {}, destinationChild))
        return false;
    const QList<QVariantMap> moved = m_rows.mid(sourceRow, count);
    m_rows.remove(sourceRow, count);
    // Taking the block out shifts the rows after it up by `count`. For A B C D E with sourceRow 1,
    // count 2 and destination 5, A D E remains, `at` is 3 and the result is A D E B C.
    const int at = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int k = 0; k < count; ++k)
        m_rows.insert(at + k, moved.at(k));
    endMoveRows();
    Q_EMIT idsChanged();
    return true;
}

bool BarPicksModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || count <= 0 || row < 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows({}, row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    // Sent after endRemoveRows, so that listeners meet a model that has finished changing.
    Q_EMIT countChanged();
    Q_EMIT idsChanged();
    return true;
}

int BarPicksModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

namespace {

// The roles of an entry as the editor lists it, by the keys of BarController::entryInfo.
const QHash<int, QByteArray> &infoRoles()
{
    // Built once and used by both the picks and the add model, which therefore share the role
    // numbers of BarPicksModel.
    static const QHash<int, QByteArray> roles {
            {BarPicksModel::EntryIdRole, "entryId"}, {BarPicksModel::KindRole, "kind"},
            {BarPicksModel::LabelRole, "label"},     {BarPicksModel::TitleRole, "title"},
            {BarPicksModel::IconUrlRole, "iconUrl"}, {BarPicksModel::TopNameRole, "topName"}};
    return roles;
}

QVariant infoData(const QVariantMap &info, int role)
{
    switch (role) {
    // The id needs its own case because its role name, "entryId", is not its key in the map, "id".
    case BarPicksModel::EntryIdRole:
        return info.value(QStringLiteral("id")).toString();
    case Qt::DisplayRole:
    case BarPicksModel::TitleRole:
        return info.value(QStringLiteral("title")).toString();
    case BarPicksModel::IconUrlRole:
        return info.value(QStringLiteral("iconUrl")).toUrl();
    default: {
        // For the remaining roles the role name is also the map key. An unknown role gives an
        // invalid value, whereas a known role whose key is absent gives an empty string.
        const QByteArray name = infoRoles().value(role);
        return name.isEmpty() ? QVariant() : info.value(QString::fromUtf8(name)).toString();
    }
    }
}

} // namespace

QVariant BarPicksModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return infoData(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> BarPicksModel::roleNames() const
{
    return infoRoles();
}

void BarAddModel::setController(BarController *controller)
{
    if (controller == m_controller)
        return;
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &BarController::changed, this, &BarAddModel::update);
    Q_EMIT inputsChanged();
    update();
}

void BarAddModel::setLeft(const QStringList &left)
{
    if (left == m_left)
        return;
    m_left = left;
    Q_EMIT inputsChanged();
    update();
}

void BarAddModel::setRight(const QStringList &right)
{
    if (right == m_right)
        return;
    m_right = right;
    Q_EMIT inputsChanged();
    update();
}

// Runs after each single input. When an entry goes from one list to the other through setLeft()
// and setRight(), the first of the two runs still works with one old list.
void BarAddModel::update()
{
    QList<QVariantMap> next;
    if (m_controller) {
        const QVariantList rows = m_controller->addRows(m_left, m_right);
        next.reserve(rows.size());
        for (const QVariant &row : rows)
            next.append(row.toMap());
    }
    // Rows are matched by id and then compared as whole maps, so a new label or icon counts as a
    // change to the same row.
    replaceRowsByKey(
            m_rows, std::move(next),
            [](const QVariantMap &row) { return row.value(QStringLiteral("id")).toString(); },
            [](const QVariantMap &a, const QVariantMap &b) { return a == b; });
}

int BarAddModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant BarAddModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return infoData(m_rows.at(index.row()), role);
}

QHash<int, QByteArray> BarAddModel::roleNames() const
{
    return infoRoles();
}
