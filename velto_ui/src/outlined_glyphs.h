#pragma once

#include <QImage>
#include <QObject>
#include <QQuickImageProvider>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace velto {

// An outlined glyph of an icon font as a picture: the glyph's outline alone, in white, at the
// size it is drawn. As text, an outlined glyph is a text style of its own, which the scene graph
// draws with a shader program of its own (a software renderer builds it in the first frame); as
// a picture it is drawn with the program of the icons.
//     Image { source: OutlinedGlyphs.source(Theme.glyph("settings"), Theme.iconFont) }
class OutlinedGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Registers the pictures' provider with the engine that first asks for this singleton (the
    // engine makes the singleton with this, having no other constructor to use).
    static OutlinedGlyphs *create(QQmlEngine *qml, QJSEngine *js);

    // The source of the picture of `glyph` (its characters) of the font `family`; the picture is
    // made off the UI thread at the image's source size.
    Q_INVOKABLE QUrl source(const QString &glyph, const QString &family) const
    {
        return sourceOf(glyph, family);
    }
    static QUrl sourceOf(const QString &glyph, const QString &family);

    // The picture itself: `glyph` placed in a square of `pixels` as a text item of that font
    // size centred in the square would place it, its outline stroked `penWidth` wide.
    static QImage draw(const QString &glyph, const QString &family, int pixels, qreal penWidth);

private:
    OutlinedGlyphs() = default;
};

// Answers the sources above; the id is the glyph and the family, each hex-encoded UTF-8.
class OutlinedGlyphProvider : public QQuickImageProvider {
public:
    OutlinedGlyphProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace velto
