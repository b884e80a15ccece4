/*
 * Translates icon names into characters of the icon font and decides which copy of that font to
 * load. The name table and the font address are each built on first use and then kept for the life
 * of the process, so all callers share them. A lookup that fails hands the name back instead of
 * reporting an error.
 */
#include "icon_glyphs.h"

#include <QFileInfo>
#include <QHash>

namespace velto {

namespace {
const QHash<QString, char16_t> &codepoints()
{
    // Each code point lies in the private use area and fits in 16 bits, which is why one char16_t,
    // and later one QChar, is enough. A glyph above U+FFFF would need a surrogate pair and a wider
    // value type.
    static const QHash<QString, char16_t> table {
            {QStringLiteral("flashlight_on"), 0xf00b},
            {QStringLiteral("flashlight_off"), 0xf00a},
            {QStringLiteral("push_pin"), 0xf10d},
            {QStringLiteral("wifi"), 0xe63e},
            {QStringLiteral("wifi_off"), 0xe648},
            {QStringLiteral("bluetooth"), 0xe1a7},
            {QStringLiteral("bluetooth_disabled"), 0xe1a9},
            {QStringLiteral("airplanemode_active"), 0xe195},
            {QStringLiteral("airplanemode_inactive"), 0xe194},
            {QStringLiteral("android"), 0xe859},
            {QStringLiteral("edit"), 0xe3c9},
            {QStringLiteral("settings"), 0xe8b8},
            {QStringLiteral("refresh"), 0xe5d5},
            {QStringLiteral("search"), 0xe8b6},
            {QStringLiteral("close"), 0xe5cd},
            {QStringLiteral("clear"), 0xe14c},
            {QStringLiteral("delete"), 0xe872},
            {QStringLiteral("add"), 0xe145},
            {QStringLiteral("remove"), 0xe15b},
            {QStringLiteral("check"), 0xe5ca},
            {QStringLiteral("drag_handle"), 0xe25d},
            {QStringLiteral("apps"), 0xe5c3},
            {QStringLiteral("sort"), 0xe164},
            {QStringLiteral("sort_by_alpha"), 0xe053},
            {QStringLiteral("visibility"), 0xe8f4},
            {QStringLiteral("visibility_off"), 0xe8f5},
            {QStringLiteral("info"), 0xe88e},
            {QStringLiteral("arrow_back"), 0xe5c4},
            {QStringLiteral("more_vert"), 0xe5d4},
            {QStringLiteral("language"), 0xe894},
            {QStringLiteral("public"), 0xe80b},
            {QStringLiteral("history"), 0xe889},
            {QStringLiteral("tune"), 0xe429},
            {QStringLiteral("trending_up"), 0xe8e5},
            {QStringLiteral("widgets"), 0xe1bd},
            {QStringLiteral("notifications"), 0xe7f4},
            {QStringLiteral("schedule"), 0xe8b5},
            {QStringLiteral("expand_more"), 0xe5cf},
            {QStringLiteral("expand_less"), 0xe5ce},
            {QStringLiteral("chevron_right"), 0xe5cc},
            {QStringLiteral("keyboard_arrow_down"), 0xe313},
            {QStringLiteral("restore"), 0xe8b3},
    };
    return table;
}
} // namespace

QString IconGlyphs::family()
{
    return QStringLiteral("Material Icons");
}

QUrl IconGlyphs::fontSource()
{
    // The choice is made once; a system font installed or removed later is not noticed until the
    // next start.
    static const QUrl source = [] {
        const QFileInfo embedded(QStringLiteral(":/velto_ui/fonts/MaterialIcons-Regular.ttf"));
#ifdef VELTO_SYSTEM_ICON_FONT
        // The same size as the embedded file: the same release of the font, with the same glyphs.
        const QFileInfo system(QStringLiteral(VELTO_SYSTEM_ICON_FONT));
        // A missing file fails isFile(), and the embedded font is used.
        if (system.isFile() && system.size() == embedded.size())
            return QUrl::fromLocalFile(system.absoluteFilePath());
#endif
        // The path starts with ":/", so the prefix turns it into "qrc:/velto_ui/...", the URL form
        // of a resource path.
        return QUrl(QStringLiteral("qrc") + embedded.filePath());
    }();
    return source;
}

QString IconGlyphs::glyphOf(const QString &name)
{
    const auto found = codepoints().constFind(name);
    // "edit" gives the single character U+E3C9, while an unlisted "foo" gives the three letters
    // "foo".
    return found == codepoints().cend() ? name : QString(QChar(*found));
}

QStringList IconGlyphs::names()
{
    // The order of a QHash is unspecified, so a caller that needs a stable list has to sort it.
    return codepoints().keys();
}

} // namespace velto
