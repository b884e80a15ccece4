#pragma once

// Installs the app's look for Qt Quick Controls: the Material style, always dark, with the
// accent, the page background and the scheme's surface and text colours. Call it once, after
// the QGuiApplication exists and before the first QML that imports QtQuick.Controls is loaded:
// the style reads these settings only when it starts. Values already set in the environment
// (QT_QUICK_CONTROLS_MATERIAL_*) win, so a test or a user can still override them.
void veltoUiInstallStyle();
