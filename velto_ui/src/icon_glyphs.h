#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace velto {

// The kit's icon font (embedded, so present on any machine) and the glyphs drawn from it by
// name. One table for QML (Theme.glyph) and for the pictures drawn in C++ (the generic app
// glyph, outlined glyphs).
class IconGlyphs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ familyName CONSTANT)
    Q_PROPERTY(QUrl fontSource READ fontSource CONSTANT)

public:
    using QObject::QObject;

    // The family the embedded font registers under.
    static QString family();
    // The characters of the glyph `name`. An unknown name comes back as it is, which the font
    // still draws through its ligature table; but a ligature is laid out as text first and
    // measures wrong until the font has loaded, so the names the app uses are all listed.
    static QString glyphOf(const QString &name);
    // Every name listed.
    static QStringList names();
    // Where the font is loaded from: the system's copy of the very file that is embedded, where
    // this machine has it, else the embedded one. The font engine maps a file on disk; an
    // embedded font is copied into memory twice, once as the registered font and once as the
    // face drawn from.
    static QUrl fontSource();

    QString familyName() const { return family(); }
    Q_INVOKABLE QString glyph(const QString &name) const { return glyphOf(name); }
};

} // namespace velto
