#pragma once

#include "app/home_state_view.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The suite widgets section as the views see it: which tile is ringed, the section's opacity,
// the pinned grid's size, and the host requests of a tap.
class HomeWidgets : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString active READ active NOTIFY changed)
    Q_PROPERTY(bool showWidgets READ showWidgets NOTIFY changed)
    Q_PROPERTY(double sectionOpacity READ sectionOpacity NOTIFY changed)
    // The tiles in order: {kind: "widget" | "allInOne" | "create", widgetId, name, imageUrl,
    // ringed}.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)

public:
    static constexpr double kRowHeight = 108;
    static constexpr double kColumnWidth = 84;
    static constexpr double kSlotWidth = 80;

    using HomeStateView::HomeStateView;

    QString active() const;
    bool showWidgets() const;
    // Switched off, the section still shows in edit mode, faded.
    double sectionOpacity() const { return showWidgets() ? 1.0 : 0.45; }

    QVariantList tiles() const;

    Q_INVOKABLE bool ringed(const QString &widgetId) const { return widgetId == active(); }
    // The pinned tiles area: its height (the entry, or one row when there is none) and rows.
    Q_INVOKABLE static double pinnedHeight(double heightEntry);
    Q_INVOKABLE static int pinnedRows(double height);

    // A widget tile's tap: edit it in edit mode, use it otherwise. Sent, not awaited.
    Q_INVOKABLE void tapWidget(const QString &widgetId) const;
    Q_INVOKABLE void useAllInOne() const;
    Q_INVOKABLE void createWidget() const;
    Q_INVOKABLE void setShowWidgets(bool value) const;
};
