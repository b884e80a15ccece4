#pragma once

// The records and enumerations that every part of the home screen shares. Records are values:
// a change builds a new record (QuickBar::copyWith) and replaces the old one in its list.

#include <QImage>
#include <QList>
#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

// One launchable app of the catalogue. Shared immutable: the screen detects catalogue changes by
// pointer identity, and the catalogue merge keeps the old object when nothing changed. The view
// reads the icon file by path, so no decoded image is kept here.
struct App {
    QString label;
    QString package;
    std::optional<QString> icon;

    // The source of the app's picture (AppIcons): its icon file, or the generic glyph when it has
    // none.
    QUrl iconUrl() const;
};
using AppPtr = std::shared_ptr<const App>;

// One suite widget offered by the host; its preview is decoded once, when the record is made.
struct Widget {
    QString id;
    QString name;
    std::optional<QString> png; // base64 text of a PNG preview
    QImage image; // null when png is none (or holds no decodable image)

    bool same(const QString &id, const QString &name, const std::optional<QString> &png) const;

    // Throws std::runtime_error when png is not valid base64.
    static std::shared_ptr<const Widget> make(const QString &id, const QString &name,
                                              const std::optional<QString> &png);
};
using WidgetPtr = std::shared_ptr<const Widget>;

// One entry of the apps plugin's list.
struct WindowsApp {
    QString label;
    QString id;
    std::optional<QString> icon;
};

struct UsageRecord {
    qint64 count = 0;
    qint64 last = 0; // 0 when never used; local launch records are milliseconds since the epoch
};

// The enumerations every part shares; QML reaches them as Home.AppSort.Often and so on.
// A value's stored name (in the preferences and in bar objects) is its key with the first letter
// in lower case ("WifiSettings" is stored as "wifiSettings"), so renaming a key loses the user's
// setting. The text the user reads for a value is the class info "<Enum>.<Key>" beside it.
namespace Home {
Q_NAMESPACE
QML_ELEMENT
// Only the scoped names: several enumerations share keys (Often, AndroidSettings), which as
// unscoped names would overwrite each other.
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

enum class BarKind { Custom, Often, Recent };
Q_ENUM_NS(BarKind)
Q_CLASSINFO("BarKind.Custom", "Custom Quick Launch")
Q_CLASSINFO("BarKind.Often", "Automatic: Most Frequently Used")
Q_CLASSINFO("BarKind.Recent", "Automatic: Recently Used")

enum class AppSort { Az, Za, Recent, Often };
Q_ENUM_NS(AppSort)
Q_CLASSINFO("AppSort.Az", "Sort A-Z")
Q_CLASSINFO("AppSort.Za", "Sort Z-A")
Q_CLASSINFO("AppSort.Recent", "Sort Used Most Recently")
Q_CLASSINFO("AppSort.Often", "Sort Used Most Often In Last 7 Days")

// The order matters: a section can be pinned only with all sections before it.
enum class HomeSection { Clock, Widgets, Apps };
Q_ENUM_NS(HomeSection)
Q_CLASSINFO("HomeSection.Clock", "Time and Date")
Q_CLASSINFO("HomeSection.Widgets", "Velto Suite Widgets")
Q_CLASSINFO("HomeSection.Apps", "All Apps")

enum class HomeTool {
    Torch,
    Wifi,
    Bluetooth,
    Airplane,
    WifiSettings,
    BluetoothSettings,
    AndroidSettings
};
Q_ENUM_NS(HomeTool)
Q_CLASSINFO("HomeTool.Torch", "Flashlight")
Q_CLASSINFO("HomeTool.Wifi", "Wi-Fi")
Q_CLASSINFO("HomeTool.Bluetooth", "Bluetooth")
Q_CLASSINFO("HomeTool.Airplane", "Airplane Mode")
Q_CLASSINFO("HomeTool.WifiSettings", "Wi-Fi Settings")
Q_CLASSINFO("HomeTool.BluetoothSettings", "Bluetooth Settings")
Q_CLASSINFO("HomeTool.AndroidSettings", "Android Settings")

enum class TopButton { Torch, Refresh, AndroidSettings, HomeSettings };
Q_ENUM_NS(TopButton)
Q_CLASSINFO("TopButton.Torch", "Flashlight")
Q_CLASSINFO("TopButton.Refresh", "Refresh")
Q_CLASSINFO("TopButton.AndroidSettings", "Android Settings")
Q_CLASSINFO("TopButton.HomeSettings", "Home Screen Settings")

// The edit mode's targets for a dragged tile.
enum class DropZone { RemoveFromBar, HideIcon, AppInfo };
Q_ENUM_NS(DropZone)

// Text of a class info beside an enumeration value; empty when there is none.
QString classInfoOf(const char *enumName, const char *key);
} // namespace Home

using Home::AppSort;
using Home::BarKind;
using Home::HomeSection;
using Home::HomeTool;
using Home::TopButton;

// The stored name of a value (see above).
template<typename E> QString nameOf(E value)
{
    QString name
            = QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value)));
    if (!name.isEmpty())
        name[0] = name[0].toLower();
    return name;
}

// The text the user reads for a value.
template<typename E> QString labelOf(E value)
{
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    return Home::classInfoOf(meta.enumName(), meta.valueToKey(static_cast<int>(value)));
}

// Every value of an enumeration, in its declared order.
template<typename E> const QList<E> &allValues()
{
    static const QList<E> values = [] {
        const QMetaEnum meta = QMetaEnum::fromType<E>();
        QList<E> list;
        for (int i = 0; i < meta.keyCount(); ++i)
            list.append(static_cast<E>(meta.value(i)));
        return list;
    }();
    return values;
}

// The value whose stored name equals the text (case included), or none.
template<typename E> std::optional<E> parseName(const QString &name)
{
    for (E value : allValues<E>()) {
        if (nameOf(value) == name)
            return value;
    }
    return std::nullopt;
}

// A top button placed in a bar is listed under its id, "top:" followed by its name.
QString topButtonId(TopButton button);
std::optional<TopButton> topButtonOf(const QString &id);

struct QuickBarChanges {
    std::optional<BarKind> kind;
    std::optional<QStringList> packages;
    std::optional<QStringList> right;
    std::optional<int> cap;
    std::optional<QString> pinLeft; // empty text clears the pin
    std::optional<QString> pinRight; // empty text clears the pin
    std::optional<QStringList> skip;
};

// One Quick Launch Bar.
struct QuickBar {
    QString id;
    bool top = false;
    BarKind kind = BarKind::Custom;
    QStringList packages;
    QStringList right;
    int cap = 0;
    std::optional<QString> pinLeft;
    std::optional<QString> pinRight;
    QStringList skip;

    // Members in a fixed order; "right", "pinLeft", "pinRight" and "skip" only when set.
    nlohmann::ordered_json toJson() const;

    // None for a value that is not an object or whose "kind" is no BarKind name. Throws
    // std::runtime_error for a member of the wrong type, so that no half-built bar escapes.
    static std::optional<QuickBar> fromJson(const nlohmann::ordered_json &value);

    // id and top are always kept; an absent change keeps the old value.
    QuickBar copyWith(const QuickBarChanges &changes = {}) const;

    bool operator==(const QuickBar &other) const = default;
};

// The text form of a JSON value: a string is itself, anything else is its JSON text
// (numbers as JSON prints them, true/false, null as "null").
QString jsonTextForm(const nlohmann::ordered_json &value);

// UTF-8 conversions between Qt text and JSON strings.
inline std::string toJsonString(const QString &text)
{
    return text.toStdString();
}
inline QString fromJsonString(const std::string &text)
{
    return QString::fromStdString(text);
}
nlohmann::ordered_json toJsonArray(const QStringList &list);
