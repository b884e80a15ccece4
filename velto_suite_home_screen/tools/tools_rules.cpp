/*
 * Maps each tool and top button to its state, glyph, label, colour and settings request. The
 * functions hold no changing state: callers pass in the toggle map or the on flag, so equal input
 * gives equal output. Toggles are looked up in the map by their stored name, while shortcuts
 * ignore it. The "Add Widget" choices come from a fixed table less the tools already added.
 */
#include "tools/tools_rules.h"

namespace {
QString onOff(bool on)
{
    return on ? QStringLiteral("On") : QStringLiteral("Off");
}
} // namespace

bool toolOn(const QMap<QString, bool> &states, HomeTool tool)
{
    switch (tool) {
    case HomeTool::Torch:
    case HomeTool::Wifi:
    case HomeTool::Bluetooth:
    case HomeTool::Airplane:
        // A toggle missing from the map, as before the host has reported it, reads as off.
        return states.value(nameOf(tool), false);
    // Shortcuts are off even if the map happens to hold an entry under their name.
    default:
        return false;
    }
}

QString toolIcon(HomeTool tool, bool on)
{
    switch (tool) {
    case HomeTool::Torch:
        return on ? QStringLiteral("flashlight_on") : QStringLiteral("flashlight_off");
    case HomeTool::Wifi:
        return on ? QStringLiteral("wifi") : QStringLiteral("wifi_off");
    case HomeTool::Bluetooth:
        return on ? QStringLiteral("bluetooth") : QStringLiteral("bluetooth_disabled");
    case HomeTool::Airplane:
        return on ? QStringLiteral("airplanemode_active") : QStringLiteral("airplanemode_inactive");
    case HomeTool::WifiSettings:
        return QStringLiteral("settings_input_antenna");
    case HomeTool::BluetoothSettings:
        return QStringLiteral("settings_bluetooth");
    case HomeTool::AndroidSettings:
        return QStringLiteral("settings");
    }
    // Reached only by a value outside the cases above, which then has no glyph.
    return {};
}

QString toolLabel(HomeTool tool, bool on)
{
    switch (tool) {
    case HomeTool::Torch:
    case HomeTool::Wifi:
    case HomeTool::Bluetooth:
    case HomeTool::Airplane:
        // The state is appended to the tool's own label, so the text tells how things are now,
        // whereas topLabel tells what a press does.
        return labelOf(tool) + u' ' + onOff(on);
    default:
        return labelOf(tool);
    }
}

QString topLabel(TopButton button, bool torchOn)
{
    // With the torch lit the text is "Flashlight off", while topGlyph still shows flashlight_on:
    // the glyph gives the state, the label the action.
    if (button == TopButton::Torch)
        return torchOn ? QStringLiteral("Flashlight off") : QStringLiteral("Flashlight on");
    return labelOf(button);
}

QString topGlyph(TopButton button, bool torchOn)
{
    switch (button) {
    case TopButton::Torch:
        return torchOn ? QStringLiteral("flashlight_on") : QStringLiteral("flashlight_off");
    case TopButton::Refresh:
        return QStringLiteral("refresh");
    case TopButton::AndroidSettings:
    case TopButton::HomeSettings:
        return QStringLiteral("settings");
    }
    return {};
}

QColor topGlyphColor(TopButton button, bool torchOn)
{
    // Amber accent marks a lit flashlight.
    if (button == TopButton::Torch && torchOn)
        return QColor(0xFF, 0xD7, 0x40);
    return QColor(Qt::white);
}

// Has three outcomes, and false is not the same as none: HomeSettings gives false and still
// carries a badge, while Torch and Refresh give nullopt.
std::optional<bool> settingsGlyphAndroid(TopButton button)
{
    switch (button) {
    case TopButton::AndroidSettings:
        return true;
    case TopButton::HomeSettings:
        return false;
    default:
        return std::nullopt;
    }
}

QList<ToolChoice> pickToolChoices(const QList<HomeTool> &added)
{
    // Built once, on the first call. The order here is the order of the sheet, and a tool without
    // an entry here cannot be offered.
    static const QList<ToolChoice> all {
            {HomeTool::Torch, QColor(0xF9, 0xA8, 0x25), QStringLiteral("Flashlight on/off")},
            {HomeTool::Wifi, QColor(0x1E, 0x88, 0xE5),
             QStringLiteral("Wi-Fi (shows on/off, opens its settings)")},
            {HomeTool::Bluetooth, QColor(0x15, 0x65, 0xC0),
             QStringLiteral("Bluetooth (shows on/off, opens its settings)")},
            {HomeTool::Airplane, QColor(0x00, 0xAC, 0xC1),
             QStringLiteral("Airplane Mode (shows on/off, opens its settings)")},
            {HomeTool::WifiSettings, QColor(0x1E, 0x88, 0xE5), QStringLiteral("Wi-Fi Settings")},
            {HomeTool::BluetoothSettings, QColor(0x15, 0x65, 0xC0),
             QStringLiteral("Bluetooth Settings")},
            {HomeTool::AndroidSettings, QColor(0x54, 0x6E, 0x7A),
             QStringLiteral("Android Settings")},
    };
    QList<ToolChoice> left;
    for (const ToolChoice &choice : all) {
        // Repeated entries in the added list do no harm. With Torch and Wifi added, five of the
        // seven choices are left, starting with Bluetooth.
        if (!added.contains(choice.tool))
            left.append(choice);
    }
    return left;
}

QString pickToolTitle()
{
    return QStringLiteral("Add Widget");
}

QString pickToolSubtitle(qsizetype choicesLeft)
{
    // Takes the count left after filtering, so zero means that every tool in the table has been
    // added.
    return choicesLeft == 0 ? QStringLiteral("Every widget is on your home screen already")
                            : QString();
}

QString openSettingsWhich(HomeTool tool)
{
    // A toggle and its shortcut lead to the same page: Wifi and WifiSettings both give "wifi".
    switch (tool) {
    case HomeTool::Wifi:
    case HomeTool::WifiSettings:
        return QStringLiteral("wifi");
    case HomeTool::Bluetooth:
    case HomeTool::BluetoothSettings:
        return QStringLiteral("bluetooth");
    case HomeTool::Airplane:
        return QStringLiteral("airplane");
    case HomeTool::AndroidSettings:
        return QStringLiteral("android");
    // The flashlight has no settings page; HomeTools::useTool handles it in a branch of its own
    // and does not ask here.
    case HomeTool::Torch:
        break;
    }
    return {};
}

QString refreshingMessage()
{
    return QStringLiteral("Refreshing the home screen\u2026");
}

QString refreshedMessage()
{
    return QStringLiteral("Home screen refreshed");
}
