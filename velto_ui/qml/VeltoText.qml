pragma Singleton
import QtQuick

// The shared emphasised text style: the medium title at weight 700.
//     Label { font: VeltoText.title }
QtObject {
    readonly property font title: Theme.titleFont
}
