#pragma once

#include "settings/home_settings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// The settings page's rules: the texts that depend on the settings, the app size with its
// preview, and the page's operations. The page is given the installed ids and whether usage
// access is known when it opens; neither changes while it is open.
class SettingsPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList installedIds READ installedIds WRITE setInstalledIds NOTIFY
                       openedWithChanged)
    Q_PROPERTY(bool usageKnown READ usageKnown WRITE setUsageKnown NOTIFY openedWithChanged)
    Q_PROPERTY(HomeSettings *settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    Q_PROPERTY(bool showAllEnabled READ showAllEnabled NOTIFY changed)
    Q_PROPERTY(QString hiddenSubtitle READ hiddenSubtitle NOTIFY changed)
    Q_PROPERTY(QString usageSubtitle READ usageSubtitle NOTIFY openedWithChanged)
    Q_PROPERTY(double appScale READ appScale NOTIFY changed)
    Q_PROPERTY(double previewIconSize READ previewIconSize NOTIFY changed)
    Q_PROPERTY(double previewRadius READ previewRadius NOTIFY changed)
    Q_PROPERTY(double previewSize READ previewSize CONSTANT)
    // The web search engine: its address template, its name ("Custom" for one of the user's)
    // and the engines offered by name ({name, urlTemplate}).
    Q_PROPERTY(QString webSearchEngine READ webSearchEngine NOTIFY changed)
    Q_PROPERTY(QString webSearchEngineName READ webSearchEngineName NOTIFY changed)
    Q_PROPERTY(QVariantList webSearchEngines READ webSearchEngines CONSTANT)

public:
    static constexpr double kScaleMin = 0.6;
    static constexpr double kScaleMax = 1.6;
    static constexpr double kTileSize = 56;

    explicit SettingsPageState(QObject *parent = nullptr);

    QStringList installedIds() const { return m_installedIds; }
    void setInstalledIds(const QStringList &ids);
    bool usageKnown() const { return m_usageKnown; }
    void setUsageKnown(bool known);
    HomeSettings *settings() const { return m_settings; }
    void setSettings(HomeSettings *settings);

    int hiddenCount() const;
    bool showAllEnabled() const { return hiddenCount() > 0; }
    QString hiddenSubtitle() const;
    QString usageSubtitle() const;
    double appScale() const;
    double previewIconSize() const { return kTileSize * appScale(); }
    double previewRadius() const { return previewIconSize() / 4.5; }
    // Room for the largest tile.
    static double previewSize() { return kTileSize * kScaleMax; }

    QString webSearchEngine() const;
    QString webSearchEngineName() const;
    static QVariantList webSearchEngines();
    // Stores a known engine's or the user's template; false, and nothing stored, when it is no
    // http or https address holding "%s".
    Q_INVOKABLE bool setWebSearchEngine(const QString &urlTemplate);

    // "torch", "edit", "refresh" or "androidSettings".
    Q_INVOKABLE void setTopButton(const QString &which, bool value);
    Q_INVOKABLE void setClock(bool value);
    Q_INVOKABLE void setBadges(bool value);
    // Live slider moves notify only; scaleEnd() writes.
    Q_INVOKABLE void setScale(double value);
    Q_INVOKABLE void scaleEnd();
    Q_INVOKABLE void showAll();
    Q_INVOKABLE void askUsage() const;
    Q_INVOKABLE void homeSettings() const;

    // Announces defaultBarsRestored() on success; a failure goes to the log of unhandled failures.
    QCoro::Task<> restoreDefaultBars();
    Q_INVOKABLE void startRestoreDefaultBars();

    static QString restoredMessage()
    {
        return QStringLiteral("Default Quick Launch Bars restored");
    }

Q_SIGNALS:
    void openedWithChanged();
    void settingsChanged();
    void changed();
    void defaultBarsRestored(const QString &message);

private:
    QPointer<HomeSettings> m_settings;
    QMetaObject::Connection m_connection;
    QStringList m_installedIds;
    bool m_usageKnown = false;
};

// The notification badges row: whether notification access is granted, checked at creation and
// at every return to the foreground.
class BadgesTileState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool access READ access NOTIFY accessChanged)

public:
    explicit BadgesTileState(QObject *parent = nullptr);

    bool access() const { return m_access; }
    QCoro::Task<> check();
    // After the user agreed to turn access on: the facade is asked once more; the row changes
    // only through the next check.
    Q_INVOKABLE void accessRequested();

    static QString confirmTitle() { return QStringLiteral("Notification badges"); }

Q_SIGNALS:
    void accessChanged();

private:
    bool m_access = false;
};
