#pragma once

#include "app/home_state_view.h"

#include <QColor>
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

    // The shown values of one tool or button as they read now; views bind to ToolView and
    // TopButtonView, which notify when these change.
    Q_INVOKABLE bool toolOn(const QString &tool) const;
    Q_INVOKABLE QString toolIcon(const QString &tool) const;
    Q_INVOKABLE QString toolLabel(const QString &tool) const;
    Q_INVOKABLE QString topLabel(const QString &button) const;
    Q_INVOKABLE static QString topId(const QString &button);
    // The button's name for a "top:" id, "" when the text is no button id.
    Q_INVOKABLE static QString topOf(const QString &id);

    // The "Add Widget" sheet as it opens: title, subtitle and items ({icon, color, label,
    // value}).
    Q_INVOKABLE QString pickToolTitle() const;
    Q_INVOKABLE QString pickToolSubtitle() const;
    Q_INVOKABLE QVariantList pickToolItems() const;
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

// One tool as its tile shows it: lit or not, its glyph and its label. Each property notifies
// only when its value changes, so a toggle redraws the tiles of the tools it changed.
class ToolView : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString tool READ tool WRITE setTool NOTIFY toolChanged)
    Q_PROPERTY(bool on READ on NOTIFY onChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)

public:
    using HomeStateView::HomeStateView;

    QString tool() const { return m_tool; }
    void setTool(const QString &tool);
    bool on() const { return m_on; }
    QString icon() const { return m_icon; }
    QString label() const { return m_label; }

Q_SIGNALS:
    void toolChanged();
    void onChanged();
    void iconChanged();
    void labelChanged();

protected:
    QList<QMetaObject::Connection> follow(HomeScreenState *state) override;
    void refresh() override;

private:
    QString m_tool;
    bool m_on = false;
    QString m_icon;
    QString m_label;
};

// One top button as it is drawn: its label (what a press does now), its glyph and colour, or
// the settings badge it carries instead.
class TopButtonView : public HomeStateView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString button READ button WRITE setButton NOTIFY buttonChanged)
    // Its "top:" id, as bars store it.
    Q_PROPERTY(QString entryId READ entryId NOTIFY buttonChanged)
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QString glyph READ glyph NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color NOTIFY lookChanged)
    // The two settings buttons draw a settings glyph, with the Android robot or not.
    Q_PROPERTY(bool settingsGlyph READ settingsGlyph NOTIFY lookChanged)
    Q_PROPERTY(bool android READ android NOTIFY lookChanged)

public:
    using HomeStateView::HomeStateView;

    QString button() const { return m_button; }
    void setButton(const QString &button);
    QString entryId() const;
    QString label() const { return m_label; }
    QString glyph() const { return m_glyph; }
    QColor color() const { return m_color; }
    bool settingsGlyph() const { return m_settingsGlyph; }
    bool android() const { return m_android; }

Q_SIGNALS:
    void buttonChanged();
    void labelChanged();
    void lookChanged();

protected:
    QList<QMetaObject::Connection> follow(HomeScreenState *state) override;
    void refresh() override;

private:
    QString m_button;
    QString m_label;
    QString m_glyph;
    QColor m_color = Qt::white;
    bool m_settingsGlyph = false;
    bool m_android = false;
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
