#pragma once

#include <QString>
#include <QUrl>

// The sources that AppIcons' provider answers, apart from the provider itself so that the plain
// records can name them: the provider's name (lower case, as a source's host is) and the id,
// the icon file's path hex-encoded, or "generic" for the generic glyph.
namespace AppIconSource {
inline QString provider()
{
    return QStringLiteral("veltoappicon");
}
inline QString genericId()
{
    return QStringLiteral("generic");
}
inline QUrl of(const QString &file)
{
    return QUrl(QStringLiteral("image://%1/%2")
                        .arg(provider(),
                             file.isEmpty() ? genericId()
                                            : QString::fromLatin1(file.toUtf8().toHex())));
}
// The file of an id; empty for the generic glyph or an id that names no file.
inline QString fileOf(const QString &id)
{
    return id == genericId() ? QString() : QString::fromUtf8(QByteArray::fromHex(id.toLatin1()));
}
} // namespace AppIconSource
