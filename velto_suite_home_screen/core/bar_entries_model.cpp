/*
 * Turns what the bar controller computes into row changes that a QML view can follow. Each input
 * setter of the entries model stores its value, emits inputsChanged and calls update(), and the
 * controller's changed signal leads to the same update(). That method fetches the contents afresh
 * and hands them to replaceRows, which announces only the rows that differ. The bar list goes a
 * similar way, from a list of maps to a list of ids.
 */
#include "bar_entries_model.h"

void BarEntriesModel::setController(BarController *controller)
{
    if (controller == m_controller)
        return;
    // The old link goes first; otherwise the former controller would still trigger update() after
    // the switch.
    disconnect(m_connection);
    m_controller = controller;
    if (controller)
        m_connection = connect(controller, &BarController::changed, this, &BarEntriesModel::update);
    Q_EMIT inputsChanged();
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
    case BarController::Part::Middle:
        break;
    }
    return QStringLiteral("middle");
}

void BarEntriesModel::setPart(const QString &part)
{
    // Any text other than "start" and "end" selects the middle, so after setting "foo" part()
    // answers "middle".
    const BarController::Part next = part == QLatin1String("start") ? BarController::Part::Start
            : part == QLatin1String("end")                          ? BarController::Part::End
                                                                    : BarController::Part::Middle;
    if (next == m_part)
        return;
    m_part = next;
    Q_EMIT inputsChanged();
    update();
}

void BarEntriesModel::update()
{
    // next stays empty without a controller or when no bar has this id, and the model then drops
    // all its rows.
    QList<BarController::Entry> next;
    if (m_controller) {
        if (const auto bar = m_controller->barById(m_barId)) {
            BarController::Contents contents = m_controller->contents(*bar, m_fit);
            next = m_part == BarController::Part::Start  ? contents.start
                    : m_part == BarController::Part::End ? contents.end
                                                         : contents.middle;
        }
    }
    // An entry's shown data is its id and its record, so one comparison serves both.
    replaceRows(
            m_entries, std::move(next),
            [](const BarController::Entry &a, const BarController::Entry &b) { return a == b; },
            [](const BarController::Entry &, const BarController::Entry &) { return true; });
}

int BarEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant BarEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const BarController::Entry &entry = m_entries.at(index.row());
    switch (role) {
    case EntryIdRole:
        return entry.id;
    case KindRole:
        return entry.button ? QStringLiteral("top") : QStringLiteral("app");
    case LabelRole:
        // m_controller turns null by itself when the controller is destroyed, while the entries
        // stay, so the label needs a source that works without it.
        if (entry.button)
            return m_controller ? m_controller->topLabel(*entry.button) : labelOf(*entry.button);
        return entry.app ? entry.app->label : QString();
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
    m_bars = bars;
    QStringList ids;
    // A map without an "id" still yields a row, with an empty text as its id.
    for (const QVariant &bar : bars)
        ids.append(bar.toMap().value(QStringLiteral("id")).toString());
    // With stored ids a, b, c and new ids a, c, the head is 1 and the tail is 1, so only row 1 is
    // removed and the views of a and c stay.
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
    if (!index.isValid() || index.row() >= m_ids.size() || role != BarIdRole)
        return {};
    return m_ids.at(index.row());
}

QHash<int, QByteArray> BarListModel::roleNames() const
{
    return {{BarIdRole, "barId"}};
}
