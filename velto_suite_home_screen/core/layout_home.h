#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "home_screen_state.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The layout inputs of the home page, computed from the state and the settings whenever either
// notifies, and the page's own operations on sections: pins, heights, the "All Apps" sheet.
class HomeLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(HomeScreenState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY changed)
    // Bumped on every change, so that bindings calling the invokables below re-evaluate.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY changed)
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double tileSize READ tileSize NOTIFY changed)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY changed)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY changed)
    Q_PROPERTY(QVariantList topBars READ topBars NOTIFY changed)
    Q_PROPERTY(QVariantList bottomBars READ bottomBars NOTIFY changed)
    Q_PROPERTY(bool clockShown READ clockShown NOTIFY changed)
    Q_PROPERTY(bool clockPinned READ clockPinned NOTIFY changed)
    Q_PROPERTY(bool widgetsShown READ widgetsShown NOTIFY changed)
    Q_PROPERTY(bool widgetsPinned READ widgetsPinned NOTIFY changed)
    Q_PROPERTY(bool appsPinned READ appsPinned NOTIFY changed)
    Q_PROPERTY(bool pinnedBoxShown READ pinnedBoxShown NOTIFY changed)
    Q_PROPERTY(double heightLimit READ heightLimit NOTIFY changed)
    // The apps section's height entry, or -1 when its height is automatic.
    Q_PROPERTY(double appsHeight READ appsHeight NOTIFY changed)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY changed)
    Q_PROPERTY(QString allAppsTitle READ allAppsTitle NOTIFY changed)
    Q_PROPERTY(QString sort READ sort NOTIFY changed)
    Q_PROPERTY(QString sortCaption READ sortCaption NOTIFY changed)
    Q_PROPERTY(QString hiddenSubtitle READ hiddenSubtitle NOTIFY changed)
    Q_PROPERTY(bool usageRowShown READ usageRowShown NOTIFY changed)
    Q_PROPERTY(QVariantList sorts READ sorts CONSTANT)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);
    double windowHeight() const { return m_windowHeight; }
    void setWindowHeight(double height);
    int revision() const { return m_revision; }

    bool editing() const;
    bool searching() const;
    double scale() const;
    double tileSize() const;
    double cellWidth() const;
    double cellHeight() const;
    QVariantList topBars() const { return bars(true); }
    QVariantList bottomBars() const { return bars(false); }
    bool clockShown() const;
    bool clockPinned() const;
    bool widgetsShown() const;
    bool widgetsPinned() const;
    bool appsPinned() const;
    bool pinnedBoxShown() const { return clockPinned() || widgetsPinned(); }
    double heightLimit() const;
    double appsHeight() const;
    int listedCount() const;
    QString allAppsTitle() const;
    QString sort() const;
    QString sortCaption() const;
    QString hiddenSubtitle() const;
    bool usageRowShown() const;
    QVariantList sorts() const;

    // Sections by their stored names ("clock", "widgets", "apps").
    Q_INVOKABLE QString sectionLabel(const QString &section) const;
    Q_INVOKABLE bool isPinned(const QString &section, int revision = 0) const;
    Q_INVOKABLE QString pinTooltip(const QString &section, int revision = 0) const;
    // togglePin: flips the pin; pinning below visible unpinned sections first emits
    // pinQuestionAsked, and the view calls confirmPin when the user agrees.
    Q_INVOKABLE void requestPin(const QString &section);
    Q_INVOKABLE void confirmPin(const QString &section);
    // The section's height entry, or -1.
    Q_INVOKABLE double heightOf(const QString &section, int revision = 0) const;
    Q_INVOKABLE QString heightHandleText(const QString &section, int revision = 0) const;
    // Height handle gestures; `measured` is the section's rendered height, -1 when unknown.
    Q_INVOKABLE void heightDragStarted(const QString &section, double measured);
    Q_INVOKABLE void heightDragged(const QString &section, double movement);
    Q_INVOKABLE void heightDragEnded();
    Q_INVOKABLE void heightReset(const QString &section);
    // goTop's first step for popups: closes every dialog and sheet open in the window of
    // `context` (pages pushed on the navigator are the view's to pop).
    Q_INVOKABLE void closePopups(QQuickItem *context) const;
    // Host requests that are only sent.
    Q_INVOKABLE void appInfo(const QString &package) const;
    Q_INVOKABLE void askUsage() const;

Q_SIGNALS:
    void changed();
    void stateChanged();
    void pinQuestionAsked(const QString &section, const QString &title, const QString &message);

private:
    HomeSettings *settings() const;
    QVariantList bars(bool top) const;
    // A section's height entry as drawn: cut with the other sections' entries to the room the
    // window leaves (see LayoutRules::cappedHeights); nullopt when it has none.
    std::optional<double> shownHeight(HomeSection section) const;
    // The largest height a drag may give the section now.
    double dragLimit(HomeSection section) const;
    bool sectionDrawn(HomeSection section) const;
    // The window's height kept for the search row, the bars and the controls under the sections.
    double keptHeight() const;
    void notify();
    void setPinned(HomeSection section, bool pinned);

    QPointer<HomeScreenState> m_state;
    QList<QMetaObject::Connection> m_connections;
    double m_windowHeight = 720;
    int m_revision = 0;
};
