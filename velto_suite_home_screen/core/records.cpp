/*
 * Turns the shared records and enumerations into their stored form and back. One table per
 * enumeration holds the stored names and display labels, and nameOf, labelOf, allValues and,
 * through them, parseName all draw on it. QuickBar::toJson and fromJson build on these names and
 * on the small member readers, which accept a missing or null member and throw on one of the wrong
 * type. copyWith makes a changed copy and leaves the original bar untouched.
 */
#include "records.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using json = nlohmann::ordered_json;

QUrl App::iconUrl() const
{
    // An icon set to an empty path gives an empty URL as well, since fromLocalFile does so.
    return icon ? QUrl::fromLocalFile(*icon) : QUrl();
}

bool Widget::same(const QString &otherId, const QString &otherName,
                  const std::optional<QString> &otherPng) const
{
    // Compares the base64 text and not the decoded image, so an unchanged widget can be recognised
    // without decoding its preview again.
    return id == otherId && name == otherName && png == otherPng;
}

std::shared_ptr<const Widget> Widget::make(const QString &id, const QString &name,
                                           const std::optional<QString> &png)
{
    auto widget = std::make_shared<Widget>();
    widget->id = id;
    widget->name = name;
    widget->png = png;
    if (png) {
        const auto decoded = QByteArray::fromBase64Encoding(
                png->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // toLatin1 turns characters outside Latin-1 into '?', which the strict decoder refuses.
        if (!decoded)
            throw std::runtime_error("Invalid base64 in the preview of widget " + id.toStdString());
        // Bytes that are valid base64 but no PNG do not throw: fromData returns a null image and
        // the widget is still made.
        widget->image = QImage::fromData(*decoded, "PNG");
    }
    return widget;
}

namespace {

// The name is what gets stored, so changing one makes values saved under the old name unreadable;
// the label is display text and can change freely.
template<typename E> struct EnumText {
    E value;
    const char *name;
    const char *label;
};

constexpr EnumText<BarKind> kBarKinds[] = {
        {BarKind::Custom, "custom", "Custom Quick Launch"},
        {BarKind::Often, "often", "Automatic: Most Frequently Used"},
        {BarKind::Recent, "recent", "Automatic: Recently Used"},
};
constexpr EnumText<AppSort> kAppSorts[] = {
        {AppSort::Az, "az", "Sort A-Z"},
        {AppSort::Za, "za", "Sort Z-A"},
        {AppSort::Recent, "recent", "Sort Used Most Recently"},
        {AppSort::Often, "often", "Sort Used Most Often In Last 7 Days"},
};
constexpr EnumText<HomeSection> kHomeSections[] = {
        {HomeSection::Clock, "clock", "Time and Date"},
        {HomeSection::Widgets, "widgets", "Velto Suite Widgets"},
        {HomeSection::Apps, "apps", "All Apps"},
};
constexpr EnumText<HomeTool> kHomeTools[] = {
        {HomeTool::Torch, "torch", "Flashlight"},
        {HomeTool::Wifi, "wifi", "Wi-Fi"},
        {HomeTool::Bluetooth, "bluetooth", "Bluetooth"},
        {HomeTool::Airplane, "airplane", "Airplane Mode"},
        {HomeTool::WifiSettings, "wifiSettings", "Wi-Fi Settings"},
        {HomeTool::BluetoothSettings, "bluetoothSettings", "Bluetooth Settings"},
        {HomeTool::AndroidSettings, "androidSettings", "Android Settings"},
};
constexpr EnumText<TopButton> kTopButtons[] = {
        {TopButton::Torch, "torch", "Flashlight"},
        {TopButton::Refresh, "refresh", "Refresh"},
        {TopButton::AndroidSettings, "androidSettings", "Android Settings"},
        {TopButton::HomeSettings, "homeSettings", "Home Screen Settings"},
};

// The tables list every value in declared order, so the value indexes its row.
template<typename E, std::size_t N> const EnumText<E> &rowOf(const EnumText<E> (&table)[N], E value)
{
    // AppSort::Recent has the value 2 and so takes row 2, "recent". A new enumerator needs its row
    // at the same position, or later values get the wrong text or an index past the end of the
    // table.
    return table[static_cast<std::size_t>(value)];
}

template<typename E, std::size_t N> QList<E> valuesOf(const EnumText<E> (&table)[N])
{
    QList<E> values;
    for (const auto &row : table)
        values.append(row.value);
    return values;
}

QStringList stringListMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_array())
        throw std::runtime_error(std::string("Bar member \"") + key + "\" is not a list");
    QStringList list;
    // Elements that are not text are taken in their JSON form, so ["a", 5] becomes "a" and "5"
    // instead of an error.
    for (const auto &element : *it)
        list.append(jsonTextForm(element));
    return list;
}

std::optional<QString> textMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string())
        throw std::runtime_error(std::string("Bar member \"") + key + "\" is not a text");
    return fromJsonString(it->get<std::string>());
}

int capMember(const json &object)
{
    const auto it = object.find("cap");
    if (it == object.end() || it->is_null())
        return 0;
    if (it->is_number_integer()) {
        // The library keeps signed and unsigned integers apart. Reading a large unsigned value as
        // signed would make it negative, so each is fetched in its own type before the clamp.
        const auto wide = it->is_number_unsigned()
                ? static_cast<long double>(it->get<std::uint64_t>())
                : static_cast<long double>(it->get<std::int64_t>());
        return static_cast<int>(std::clamp<long double>(wide, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    }
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        // Checked before the clamp, because NaN passes through clamp unchanged and converting it
        // to int is undefined.
        if (std::isnan(value))
            return 0;
        return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    }
    throw std::runtime_error("Bar member \"cap\" is not a number");
}

} // namespace

QString nameOf(BarKind value)
{
    return QString::fromLatin1(rowOf(kBarKinds, value).name);
}
QString nameOf(AppSort value)
{
    return QString::fromLatin1(rowOf(kAppSorts, value).name);
}
QString nameOf(HomeSection value)
{
    return QString::fromLatin1(rowOf(kHomeSections, value).name);
}
QString nameOf(HomeTool value)
{
    return QString::fromLatin1(rowOf(kHomeTools, value).name);
}
QString nameOf(TopButton value)
{
    return QString::fromLatin1(rowOf(kTopButtons, value).name);
}
QString labelOf(BarKind value)
{
    return QString::fromLatin1(rowOf(kBarKinds, value).label);
}
QString labelOf(AppSort value)
{
    return QString::fromLatin1(rowOf(kAppSorts, value).label);
}
QString labelOf(HomeSection value)
{
    return QString::fromLatin1(rowOf(kHomeSections, value).label);
}
QString labelOf(HomeTool value)
{
    return QString::fromLatin1(rowOf(kHomeTools, value).label);
}
QString labelOf(TopButton value)
{
    return QString::fromLatin1(rowOf(kTopButtons, value).label);
}

template<> const QList<BarKind> &allValues<BarKind>()
{
    // Built at the first call and kept to the end of the program, so callers may hold the returned
    // reference.
    static const QList<BarKind> values = valuesOf(kBarKinds);
    return values;
}
template<> const QList<AppSort> &allValues<AppSort>()
{
    static const QList<AppSort> values = valuesOf(kAppSorts);
    return values;
}
template<> const QList<HomeSection> &allValues<HomeSection>()
{
    static const QList<HomeSection> values = valuesOf(kHomeSections);
    return values;
}
template<> const QList<HomeTool> &allValues<HomeTool>()
{
    static const QList<HomeTool> values = valuesOf(kHomeTools);
    return values;
}
template<> const QList<TopButton> &allValues<TopButton>()
{
    static const QList<TopButton> values = valuesOf(kTopButtons);
    return values;
}

QString topButtonId(TopButton button)
{
    return QStringLiteral("top:") + nameOf(button);
}

// Compares whole ids, case included: "top:torch" gives Torch, while "torch" or a package id gives
// none. Bars can therefore list buttons and packages side by side.
std::optional<TopButton> topButtonOf(const QString &id)
{
    for (TopButton button : allValues<TopButton>()) {
        if (topButtonId(button) == id)
            return button;
    }
    return std::nullopt;
}

QString jsonTextForm(const json &value)
{
    if (value.is_string())
        return fromJsonString(value.get<std::string>());
    return fromJsonString(value.dump());
}

json toJsonArray(const QStringList &list)
{
    json array = json::array();
    for (const QString &text : list)
        array.push_back(toJsonString(text));
    return array;
}

// The ordered JSON type keeps members as they are inserted, so the order of these lines is the
// order in the stored text. The optional members left out here are read back by fromJson as empty
// lists or absent pins, so the bar comes back equal.
json QuickBar::toJson() const
{
    json object = json::object();
    object["id"] = toJsonString(id);
    object["top"] = top;
    object["kind"] = toJsonString(nameOf(kind));
    object["packages"] = toJsonArray(packages);
    if (!right.isEmpty())
        object["right"] = toJsonArray(right);
    object["cap"] = cap;
    if (pinLeft)
        object["pinLeft"] = toJsonString(*pinLeft);
    if (pinRight)
        object["pinRight"] = toJsonString(*pinRight);
    if (!skip.isEmpty())
        object["skip"] = toJsonArray(skip);
    return object;
}

std::optional<QuickBar> QuickBar::fromJson(const json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // A missing member reads as null, whose text form "null" is no kind name.
    const auto member = [&value](const char *key) {
        const auto it = value.find(key);
        return it == value.end() ? json() : *it;
    };
    // The kind is checked before the members that can throw, so a bar of unknown kind gives none
    // even if its other members are malformed.
    const auto kind = parseName<BarKind>(jsonTextForm(member("kind")));
    if (!kind)
        return std::nullopt;
    QuickBar bar;
    bar.id = jsonTextForm(member("id"));
    const json top = member("top");
    // Anything but a JSON true counts as false: a missing member, null, 1 or "true" does not put
    // the bar at the top.
    bar.top = top.is_boolean() && top.get<bool>();
    bar.kind = *kind;
    // These readers take the whole object and not the result of member(), because their error
    // messages name the member.
    bar.packages = stringListMember(value, "packages");
    bar.right = stringListMember(value, "right");
    bar.skip = stringListMember(value, "skip");
    bar.cap = capMember(value);
    bar.pinLeft = textMember(value, "pinLeft");
    bar.pinRight = textMember(value, "pinRight");
    return bar;
}

QuickBar QuickBar::copyWith(const QuickBarChanges &changes) const
{
    QuickBar copy = *this;
    // Pins have three cases: no change keeps the old pin, an empty text clears it, and any other
    // text replaces it. The plain members below need only two, since an empty list is itself a
    // valid new value.
    const auto pin = [](const std::optional<QString> &change, const std::optional<QString> &old) {
        if (!change)
            return old;
        return change->isEmpty() ? std::nullopt : change;
    };
    if (changes.kind)
        copy.kind = *changes.kind;
    if (changes.packages)
        copy.packages = *changes.packages;
    if (changes.right)
        copy.right = *changes.right;
    if (changes.cap)
        copy.cap = *changes.cap;
    copy.pinLeft = pin(changes.pinLeft, pinLeft);
    copy.pinRight = pin(changes.pinRight, pinRight);
    if (changes.skip)
        copy.skip = *changes.skip;
    return copy;
}
