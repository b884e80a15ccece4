#pragma once

#include <velto/engine/binary_messenger.h>

#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <memory>

// The outside world of the home page under test: a plugin on "veltosuite/windows_apps" that
// lists the apps a test gives and records launches, and a host on "velto_home" that records
// every call and answers each with an error, as a host that cannot help would.
class ViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList launches READ launches NOTIFY recorded)
    Q_PROPERTY(QStringList hostCalls READ hostCalls NOTIFY recorded)

public:
    ViewsFixture();
    ~ViewsFixture() override;

    QStringList launches() const { return m_launches; }
    QStringList hostCalls() const { return m_hostCalls; }

    // The apps the plugin lists from now on: labels; each package is "app." + the label's
    // lower-case letters and digits + ".desktop".
    Q_INVOKABLE void setApps(const QStringList &labels);
    // Icon files of those apps, by position; an app past the end of the list has no icon.
    void setIcons(const QStringList &paths) { m_icons = paths; }
    Q_INVOKABLE QString packageOf(const QString &label) const;
    Q_INVOKABLE void clearRecords();
    // Puts every setting back to where the run started.
    Q_INVOKABLE void resetSettings();

Q_SIGNALS:
    void recorded();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<velto::engine::BinaryMessenger> m_messenger;
    QStringList m_labels;
    QStringList m_icons;
    QStringList m_launches;
    QStringList m_hostCalls;
    QString m_startSnapshot;
};
