/*
 * Builds the shared records and turns bars into JSON and back. QuickBar::toJson leaves out empty
 * optional members, and fromJson reads a missing one as empty, so the two must change together.
 * Enumeration values travel as their stored names, through nameOf and parseName. The member
 * helpers accept a missing or null value but throw on a wrong type, which leaves the caller to
 * decide about the damaged bar.
 */
#include "common/records.h"

#include "tiles/app_icon_source.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

using json = nlohmann::ordered_json;

QUrl App::iconUrl() const
{
    return AppIconSource::of(icon ? *icon : QString());
}

// Compares the preview as base64 text, without decoding. No preview and an empty preview text
// count as different.
bool Widget::same(const QString &otherId, const QString &otherName,
                  const std::optional<QString> &otherPng) const
{
    return id == otherId && name == otherName && png == otherPng;
}

std::shared_ptr<const Widget> Widget::make(const QString &id, const QString &name,
                                           const std::optional<QString> &png)
{
    // Filled while still mutable, then returned as a pointer to const, so holders can share it
    // without copying.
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
        // Bytes that are no PNG do not throw: the image stays null while png keeps its text. Only
        // broken base64 rejects the widget.
        widget->image = QImage::fromData(*decoded, "PNG");
    }
    return widget;
}

namespace {

// Elements are not checked for type but converted to text: [1, "a", null] gives "1", "a" and
// "null". A value that is no list throws.
QStringList stringListMember(const json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    if (!it->is_array())
        throw std::runtime_error(std::string("Bar member \"") + key + "\" is not a list");
    QStringList list;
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
        // Unsigned values are read as such, because one above the signed 64-bit range would turn
        // negative and clamp to the wrong end.
        const auto wide = it->is_number_unsigned()
                ? static_cast<long double>(it->get<std::uint64_t>())
                : static_cast<long double>(it->get<std::int64_t>());
        return static_cast<int>(std::clamp<long double>(wide, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max()));
    }
    if (it->is_number_float()) {
        const double value = std::trunc(it->get<double>());
        // Clamping does not catch NaN, and converting NaN to int is undefined.
        if (std::isnan(value))
            return 0;
        return static_cast<int>(std::clamp<double>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    }
    throw std::runtime_error("Bar member \"cap\" is not a number");
}

} // namespace

// Looks up the joined name, such as "AppSort.Az", among the class infos of the namespace, so
// enumeration and key must be spelled exactly as declared.
QString Home::classInfoOf(const char *enumName, const char *key)
{
    const QMetaObject &meta = Home::staticMetaObject;
    const QByteArray name = QByteArray(enumName) + '.' + key;
    const int index = meta.indexOfClassInfo(name.constData());
    return index < 0 ? QString() : QString::fromUtf8(meta.classInfo(index).value());
}

QString topButtonId(TopButton button)
{
    return QStringLiteral("top:") + nameOf(button);
}

std::optional<TopButton> topButtonOf(const QString &id)
{
    // Compares whole ids, so "top:refresh" matches while "refresh" or "top:Refresh" gives none,
    // and a package name in the same list is told apart.
    for (TopButton button : allValues<TopButton>()) {
        if (topButtonId(button) == id)
            return button;
    }
    return std::nullopt;
}

// A string comes back without quotes, so the text "12" and the number 12 look alike afterwards;
// callers that care about the type must check it first.
QString jsonTextForm(const json &value)
{
    if (value.is_string())
        return fromJsonString(value.get<std::string>());
    return fromJsonString(value.dump());
}

json toJsonArray(const QStringList &list)
{
    // Started as an array so that an empty list is written as [] and not as null.
    json array = json::array();
    for (const QString &text : list)
        array.push_back(toJsonString(text));
    return array;
}

// The ordered JSON type keeps members in the order of these assignments, so moving a line changes
// the stored text.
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
    // Checked before the other members: a bar of unknown kind gives none, even if a later member
    // has a wrong type that would throw.
    const auto kind = parseName<BarKind>(jsonTextForm(member("kind")));
    if (!kind)
        return std::nullopt;
    QuickBar bar;
    bar.id = jsonTextForm(member("id"));
    const json top = member("top");
    // Anything but a JSON true, including the text "true" or the number 1, reads as false and does
    // not throw.
    bar.top = top.is_boolean() && top.get<bool>();
    bar.kind = *kind;
    bar.packages = stringListMember(value, "packages");
    bar.right = stringListMember(value, "right");
    bar.skip = stringListMember(value, "skip");
    bar.cap = capMember(value);
    bar.pinLeft = textMember(value, "pinLeft");
    bar.pinRight = textMember(value, "pinRight");
    return bar;
}

// Starts from a full copy and overwrites what the change names. A list that is present but empty
// is a change too, and clears the old list.
QuickBar QuickBar::copyWith(const QuickBarChanges &changes) const
{
    QuickBar copy = *this;
    // Separates three cases. With "a" pinned, an absent change keeps "a", an empty text removes
    // the pin, and "b" replaces it. Storing the empty text instead would leave a pin that is set
    // but names nothing.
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
