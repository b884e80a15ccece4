#pragma once

// The rules of the tools (quick toggles and shortcuts in All Apps) and of the top buttons of the
// search row: glyphs, labels, the "Add Widget" choices and the host request of each tool.

#include "common/records.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QString>

#include <string>

// The toggle tools read their state from the host's map; shortcuts are never on.
bool toolOn(const QMap<QString, bool> &states, HomeTool tool);
// A Material Icons glyph name.
QString toolIcon(HomeTool tool, bool on);
// "Flashlight On" / "Wi-Fi Off" for toggles, the plain label for shortcuts.
QString toolLabel(HomeTool tool, bool on);

// What a press of the button will do: the flashlight names the opposite of its state.
QString topLabel(TopButton button, bool torchOn);
// The glyph of the torch and refresh buttons (the settings buttons draw settingsGlyph instead).
QString topGlyph(TopButton button, bool torchOn);
QColor topGlyphColor(TopButton button, bool torchOn);
// Which settings badge a settings button carries: true for the Android robot; none for buttons
// that are no settings buttons.
std::optional<bool> settingsGlyphAndroid(TopButton button);

// One entry of the "Add Widget" sheet.
struct ToolChoice {
    HomeTool tool;
    QColor color;
    QString text;
};
// The tools not added yet, in HomeTool order.
QList<ToolChoice> pickToolChoices(const QList<HomeTool> &added);
QString pickToolTitle();
// Empty while some tool is left.
QString pickToolSubtitle(qsizetype choicesLeft);

// The "which" of the host's "openSettings" for every tool but the flashlight.
QString openSettingsWhich(HomeTool tool);

// Re-read of the toggle states after a tool action that may have changed one.
constexpr int kStatesRereadMs = 600;

// The snack-bar texts of the announced refresh.
QString refreshingMessage();
QString refreshedMessage();
