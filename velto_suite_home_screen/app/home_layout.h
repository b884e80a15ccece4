#pragma once

#include <QWindow> // home_screen_state.h keeps a QPointer<QWindow>

#include "app/home_screen_state.h"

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
    Q_PROPERTY(
            double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY windowHeightChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY editingChanged)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(double scale READ scale NOTIFY scaleChanged)
    Q_PROPERTY(double tileSize READ tileSize NOTIFY tileSizeChanged)
    Q_PROPERTY(double cellWidth READ cellWidth NOTIFY cellWidthChanged)
    Q_PROPERTY(double cellHeight READ cellHeight NOTIFY cellHeightChanged)
    Q_PROPERTY(QVariantList topBars READ topBars NOTIFY topBarsChanged)
    Q_PROPERTY(QVariantList bottomBars READ bottomBars NOTIFY bottomBarsChanged)
    Q_PROPERTY(bool clockShown READ clockShown NOTIFY clockShownChanged)
    Q_PROPERTY(bool clockPinned READ clockPinned NOTIFY clockPinnedChanged)
    Q_PROPERTY(bool widgetsShown READ widgetsShown NOTIFY widgetsShownChanged)
    Q_PROPERTY(bool widgetsPinned READ widgetsPinned NOTIFY widgetsPinnedChanged)
    Q_PROPERTY(bool appsPinned READ appsPinned NOTIFY appsPinnedChanged)
    Q_PROPERTY(bool pinnedBoxShown READ pinnedBoxShown NOTIFY pinnedBoxShownChanged)
    Q_PROPERTY(double heightLimit READ heightLimit NOTIFY heightLimitChanged)
    // The apps section's height entry, or -1 when its height is automatic.
    Q_PROPERTY(double appsHeight READ appsHeight NOTIFY appsHeightChanged)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY listedCountChanged)
    Q_PROPERTY(QString allAppsTitle READ allAppsTitle NOTIFY allAppsTitleChanged)
    Q_PROPERTY(QString sort READ sort NOTIFY sortChanged)
    Q_PROPERTY(QString sortCaption READ sortCaption NOTIFY sortCaptionChanged)
    Q_PROPERTY(QString hiddenSubtitle READ hiddenSubtitle NOTIFY hiddenSubtitleChanged)
    Q_PROPERTY(bool usageRowShown READ usageRowShown NOTIFY usageRowShownChanged)
    Q_PROPERTY(QVariantList sorts READ sorts CONSTANT)

public:
    using QObject::QObject;

    HomeScreenState *state() const { return m_state; }
    void setState(HomeScreenState *state);
    double windowHeight() const { return m_windowHeight; }
    void setWindowHeight(double height);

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
    Q_INVOKABLE bool isPinned(const QString &section) const;
    Q_INVOKABLE QString pinTooltip(const QString &section) const;
    // togglePin: flips the pin; pinning below visible unpinned sections first emits
    // pinQuestionAsked, and the view calls confirmPin when the user agrees.
    Q_INVOKABLE void requestPin(const QString &section);
    Q_INVOKABLE void confirmPin(const QString &section);
    // The section's height entry, or -1.
    Q_INVOKABLE double heightOf(const QString &section) const;
    Q_INVOKABLE QString heightHandleText(const QString &section) const;
    // Height handle gestures; `measured` is the section's rendered height, -1 when unknown.
    Q_INVOKABLE void heightDragStarted(const QString &section, double measured);
    Q_INVOKABLE void heightDragged(const QString &section, double movement);
    Q_INVOKABLE void heightDragEnded();
    Q_INVOKABLE void heightReset(const QString &section);
    // goTop's first step for popups: closes every dialog and sheet open in the window of
    // `context` (pages pushed on the navigator are the view's to pop).
    Q_INVOKABLE void closePopups(QQuickItem *context) const;
    // The app's information from the host, shown through appInfoShown.
    Q_INVOKABLE void appInfo(const QString &package) const;
    Q_INVOKABLE void openAppFolder(const QString &package) const;
    // Host requests that are only sent.
    Q_INVOKABLE void askUsage() const;

Q_SIGNALS:
    // Each property notifies only when its value really changed: a keystroke re-evaluates the
    // bindings on the count and the title, not those of every tile and bar.
    void windowHeightChanged();
    void editingChanged();
    void searchingChanged();
    void scaleChanged();
    void tileSizeChanged();
    void cellWidthChanged();
    void cellHeightChanged();
    void topBarsChanged();
    void bottomBarsChanged();
    void clockShownChanged();
    void clockPinnedChanged();
    void widgetsShownChanged();
    void widgetsPinnedChanged();
    void appsPinnedChanged();
    void pinnedBoxShownChanged();
    void heightLimitChanged();
    void appsHeightChanged();
    void listedCountChanged();
    void allAppsTitleChanged();
    void sortChanged();
    void sortCaptionChanged();
    void hiddenSubtitleChanged();
    void usageRowShownChanged();
    void stateChanged();
    void pinQuestionAsked(const QString &section, const QString &title, const QString &message);
    // The host's record of an app (see AppInfo::fromAnswer), for the app information sheet.
    void appInfoShown(const QVariantMap &info);

private:
    HomeSettings *settings() const;
    QVariantList bars(bool top) const;
    // Reads every property and notifies those whose value differs from the last reading.
    void notify();
    // A section's height entry as drawn: cut with the other sections' entries to the room the
    // window leaves (see LayoutRules::cappedHeights); nullopt when it has none.
    std::optional<double> shownHeight(HomeSection section) const;
    // The largest height a drag may give the section now.
    double dragLimit(HomeSection section) const;
    bool sectionDrawn(HomeSection section) const;
    // The window's height kept for the search row, the bars and the controls under the sections.
    double keptHeight() const;
    void setPinned(HomeSection section, bool pinned);

    QPointer<HomeScreenState> m_state;
    QList<QMetaObject::Connection> m_connections;
    double m_windowHeight = 720;
    // The last value read of each notifying property, by property index.
    QHash<int, QVariant> m_values;
};
