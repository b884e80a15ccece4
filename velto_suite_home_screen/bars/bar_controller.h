#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"
#include "app/home_state_view.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

// The Quick Launch Bars on the home state and the settings: what each bar shows, drags and
// drops of bar entries, taking entries off, and the rules behind adding and changing bars.
// Views read bars through BarView and BarEntriesModel and call the Q_INVOKABLE forms; C++ (and
// the tests) await the coroutines. changed() tells the models that a bar, the catalogue, the
// drag or a top button's state may have moved.
//
// Bars are found by id in the settings' list at the moment of each call, so a view that still
// holds an older copy of a bar never stores that copy back.
class BarController : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT

public:
    // One resolved entry of a bar: an app of the catalogue or a top button.
    struct Entry {
        QString id;
        AppPtr app;
        std::optional<TopButton> button;
        bool operator==(const Entry &) const = default;
    };
    // A bar's entries from left to right, in its three places: the fixed start (an automatic
    // bar's left pin), the scrolling middle, and the fixed end (an automatic bar's right pin, or
    // a custom bar's right group with the first element rightmost).
    struct Contents {
        QList<Entry> start;
        QList<Entry> middle;
        QList<Entry> end;
    };
    enum class Part { Start, Middle, End };

    explicit BarController(QObject *parent = nullptr);

    std::optional<QuickBar> barById(const QString &id) const;
    // An entry id as a bar shows it: a top button, an app of the catalogue, or none.
    std::optional<Entry> resolve(const QString &id) const;
    int fitFor(const QuickBar &bar, double width) const;
    QList<AppPtr> barApps(const QuickBar &bar, int fit) const;
    Contents contents(const QuickBar &bar, int fit) const;

    QCoro::Task<> removeFromBar(QString barId, QString entry);
    QCoro::Task<> dropOnBar(QuickBar bar, QString entry, double x, double width);
    // A drop accepted by a bar's drop area: the pointer's scene position and the grab offset of
    // the feedback. Stores the drop, then takes the entry off the bar it came from.
    QCoro::Task<> acceptDrop(QString barId, QString entry, QPointF scenePos, double grabOffsetX);
    // The end of a drag of a bar entry; one that nobody accepted takes the entry off its bar.
    QCoro::Task<> entryDragEnded(bool accepted);

    // The label of a top button as it reads now (the flashlight names what a press will do).
    QString topLabel(TopButton button) const;

    // QML forms. Bars are named by id; entry ids and kinds by their texts. Each reads the bar
    // as stored now; views bind to BarView's properties instead.
    Q_INVOKABLE int fitFor(const QVariantMap &bar, double width) const;
    // The fit of a row drawn in `available` pixels (less the edit controls while editing).
    Q_INVOKABLE int rowFit(const QString &barId, double available) const;
    Q_INVOKABLE bool isCustom(const QString &barId) const;
    Q_INVOKABLE QString hintFor(const QString &barId) const;
    Q_INVOKABLE QString captionFor(const QString &barId) const;
    Q_INVOKABLE QString dropLabelFor(const QString &barId) const;
    Q_INVOKABLE bool acceptsEntry(const QString &barId, const QString &entry) const;
    // The bar's drop area, to turn drop positions into bar-local ones (kept for good).
    Q_INVOKABLE void setBarKey(const QString &barId, QQuickItem *area);
    Q_INVOKABLE void hoverAt(const QString &barId, QPointF scenePos, double grabOffsetX);
    Q_INVOKABLE void leaveBar(const QString &barId);
    Q_INVOKABLE void drop(const QString &barId, const QString &entry, QPointF scenePos,
                          double grabOffsetX);
    Q_INVOKABLE void removeFromBar(const QVariant &barId, const QVariant &entry);
    Q_INVOKABLE void entryDragStarted(const QString &barId, const QString &entry);
    Q_INVOKABLE void entryDragEnded(const QVariant &accepted);
    // The grab offset carried by a drag source (its Drag.hotSpot x), 0 when it has none.
    Q_INVOKABLE double grabOffsetOf(QObject *source) const;
    // The text an in-window drag (Drag.Internal) carries in its source's Drag.mimeData; such a
    // drag hands the drop area no text of its own. Empty when it has none.
    Q_INVOKABLE QString payloadOf(QObject *source) const;
    Q_INVOKABLE QString topLabelOf(const QString &entry) const;

    // Adding and changing bars.
    // The stored bar as the views hold it; an empty map when there is none.
    Q_INVOKABLE QVariantMap barMap(const QString &barId) const;
    Q_INVOKABLE QString addButtonText(bool top) const;
    Q_INVOKABLE QVariantMap newBar(bool top, const QString &kind) const;
    Q_INVOKABLE QVariantList kindItems(const QVariant &current) const;
    Q_INVOKABLE QVariantMap withKind(const QVariantMap &bar, const QString &kind) const;
    Q_INVOKABLE QVariantMap withLists(const QVariantMap &bar, const QStringList &packages,
                                      const QStringList &right) const;
    Q_INVOKABLE void addBar(const QVariantMap &bar);
    Q_INVOKABLE void putBar(const QVariantMap &bar);
    Q_INVOKABLE void removeBar(const QString &barId);
    // The automatic bar dialog.
    Q_INVOKABLE double autoStartNumber(const QVariantMap &bar, double width) const;
    Q_INVOKABLE QString numberText(double number) const;
    Q_INVOKABLE QString fitText(int fit) const;
    Q_INVOKABLE bool moreThanFit(int fit, double number) const;
    Q_INVOKABLE int roundedNumber(double number) const;
    // The number shown for the bar the dialog opened with, at the fit of its working copy;
    // `moved` is the slider's number, undefined until the slider is moved.
    Q_INVOKABLE double shownNumber(const QVariantMap &startBar, int fit,
                                   const QVariant &moved) const;
    // The label of a pinned app, "None" without a pin or when its app is not installed.
    Q_INVOKABLE QString pinLabel(const QVariant &package) const;
    // The picker's answer for one end: "" clears the pin, a package sets it.
    Q_INVOKABLE QVariantMap withPin(const QVariantMap &bar, bool left,
                                    const QString &package) const;
    Q_INVOKABLE QVariantMap autoSaved(const QVariantMap &bar, double number, double width,
                                      const QVariantMap &startBar = {}) const;
    // The catalogue A to Z, hidden apps included: {package, label, iconUrl}.
    Q_INVOKABLE QVariantList appsAZ() const;
    // An entry as the editor lists it: {id, kind: "top" | "app" | "unknown", label, title,
    // iconUrl, topName}; a top button's title is its name, its label what a press does now.
    Q_INVOKABLE QVariantMap entryInfo(const QString &entry) const;
    // The editor's "Add apps" rows: top buttons in their fixed order, then apps A to Z, each on
    // neither list.
    Q_INVOKABLE QVariantList addRows(const QStringList &chosen, const QStringList &right) const;

Q_SIGNALS:
    // An entry left its bar (dropped on "Remove from bar" or let go where nothing takes it):
    // `name` is what the bar showed, `before` the bar as it was, for putBar to undo it.
    void entryRemoved(const QString &barId, const QString &name, const QVariantMap &before);

protected:
    QList<QMetaObject::Connection> follow(HomeScreenState *state) override;

private:
    struct PendingDrop {
        QString barId;
        QString entry;
        double x;
        double width;
        std::optional<HomeScreenState::BarDrag> source;
    };

    QCoro::Task<> storeDrop(QString barId, QString entry, double x, double width,
                            std::optional<HomeScreenState::BarDrag> source);
    void runPendingDrops();
    std::optional<double> localX(const QString &barId, QPointF scenePos, double grabOffsetX,
                                 double *width) const;

    QHash<QString, QPointer<QQuickItem>> m_barKeys;
    QList<PendingDrop> m_pendingDrops;
};
