#pragma once

#include "tools_state_view.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class ToolStates;

// The tools and top buttons as the views see them: labels and glyphs from the toggle states,
// the "Add Widget" choices, and the actions (useTool, useTop, refreshAndSay). Tools and buttons
// are named by their stored names ("torch", "wifiSettings", "homeSettings").
//
// A tool action shows its outcome before the host confirms it: the flashlight flips at once.
// That shown value is kept per state (shared by every HomeTools on the same state) until the
// host reports a different map of toggle states.
class HomeTools : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY changed)

public:
    using HomeStateView::HomeStateView;

    // The toggle states shown: the host's map with the actions not yet reported back.
    QMap<QString, bool> states() const;
    bool toolOn(HomeTool tool) const;
    bool torchOn() const { return toolOn(HomeTool::Torch); }

    Q_INVOKABLE bool toolOn(const QString &tool, int revision = 0) const;
    Q_INVOKABLE QString toolIcon(const QString &tool, int revision = 0) const;
    Q_INVOKABLE QString toolLabel(const QString &tool, int revision = 0) const;
    Q_INVOKABLE QString topLabel(const QString &button, int revision = 0) const;
    // {glyph, color} for the torch and refresh buttons; {settings: true, android} for the two
    // settings buttons, which draw settingsGlyph.
    Q_INVOKABLE QVariantMap topGlyph(const QString &button, int revision = 0) const;
    Q_INVOKABLE static QString topId(const QString &button);
    // The button's name for a "top:" id, "" when the text is no button id.
    Q_INVOKABLE static QString topOf(const QString &id);

    // The "Add Widget" sheet: title, subtitle and items ({icon, color, label, value}).
    Q_INVOKABLE QString pickToolTitle() const;
    Q_INVOKABLE QString pickToolSubtitle(int revision = 0) const;
    Q_INVOKABLE QVariantList pickToolItems(int revision = 0) const;
    Q_INVOKABLE void addTool(const QString &tool);
    Q_INVOKABLE void removeTool(const QString &tool);

    QCoro::Task<> useTool(HomeTool tool);
    Q_INVOKABLE void useTool(const QString &tool);
    // Everything but the settings page: homeSettings asks the view to open it
    // (settingsPageRequested) and the view hands the page's result to settingsClosed.
    Q_INVOKABLE void useTop(const QString &button);
    Q_INVOKABLE void settingsClosed(const QVariant &result);
    QCoro::Task<> refreshAndSay();
    Q_INVOKABLE void startRefreshAndSay();
    // The package ids of every app the state knows.
    Q_INVOKABLE QStringList installedIds() const;

Q_SIGNALS:
    void settingsPageRequested(const QStringList &installed, bool usageKnown);
    void snackBarShown(const QString &message);
    void snackBarHidden();

protected:
    QList<QMetaObject::Connection> follow(HomeScreenState *state) override;

private:
    ToolStates *shared() const;
};

// The toggle values shown ahead of the host's answer, one per state (a child of it).
class ToolStates : public QObject {
    Q_OBJECT
public:
    static ToolStates *of(HomeScreenState *state);

    QMap<QString, bool> shown() const;
    void show(const QString &toggle, bool on);

Q_SIGNALS:
    void changed();

private:
    explicit ToolStates(HomeScreenState *state);
    void onRebuilt();

    HomeScreenState *m_state;
    QMap<QString, bool> m_reported; // the host's map the pending values were set over
    QMap<QString, bool> m_pending;
};
