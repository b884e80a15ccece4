import QtQuick
import VeltoHome.Core

// The top buttons after the search row's Edit button, in their order: refresh and Android
// Settings when shown, Home Screen Settings always. The flashlight button stands before the
// Edit button: `TopButton { name: "torch" }`, shown while showTorch is on.
Row {
    id: row
    required property HomeScreenState state

    spacing: 0

    TopButton {
        visible: row.state.settings.showRefresh
        state: row.state
        name: "refresh"
    }
    TopButton {
        visible: row.state.settings.showAndroidSettings
        state: row.state
        name: "androidSettings"
    }
    TopButton {
        state: row.state
        name: "homeSettings"
    }
}
