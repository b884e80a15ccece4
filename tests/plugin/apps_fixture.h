#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A made-up Applications folder in a temporary directory, with the XDG variables pointing into
// it. GIO reads those variables once per process, so the fixture must exist before the first
// GIO call (create it in main, before the application object).
class AppsFixture {
public:
    AppsFixture();

    QString root() const { return m_dir.path(); }
    QString iconDir() const { return m_dir.path() + QStringLiteral("/out/nested/app_icons"); }
    QString launchMarker() const { return m_dir.path() + QStringLiteral("/launched.txt"); }

    // Ids that the listing shows, and what it hides, in no particular order.
    static QStringList shownIds();
    static QStringList hiddenIds();
    // Ids of shown apps whose icon cannot be found anywhere, or must not be read.
    static QStringList idsWithoutIcon();
    // Ids of shown apps whose icon is a FIFO, a device, a folder or a file over the size cap.
    static QStringList hostileIconIds();

private:
    void writeDesktop(const QString &dataDir, const QString &id, const QString &body);
    void writeIcon(const QString &path, int width, int height, Qt::GlobalColor color);
    void writeText(const QString &path, const QByteArray &text);

    QTemporaryDir m_dir;
};
