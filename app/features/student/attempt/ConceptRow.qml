import QtQuick
import Kestrova.Core
import Kestrova

// One concept of the result: its name, "correct / total" in its band colour, and a bar filled
// to its share on a light grey track.
Column {
    id: row
    property string name
    property string figures
    property real fraction: 0
    property color tone: AppTheme.error

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: name + ": " + figures + " correct"

    Item {
        width: parent.width
        height: Math.max(label.implicitHeight, value.implicitHeight)
        AppText {
            id: label
            anchors.left: parent.left
            anchors.right: value.left
            anchors.rightMargin: 12
            text: row.name
            font: AppTheme.font(14, Font.Medium)
            Accessible.ignored: true
        }
        AppText {
            id: value
            objectName: "conceptFigures"
            anchors.right: parent.right
            text: row.figures
            font: AppTheme.font(14, Font.Bold)
            color: row.tone
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
    Rectangle {
        width: parent.width
        height: 8
        radius: 4
        color: AppTheme.dark ? AppTheme.alpha(AppTheme.onBrand, 0.12) : AppTheme.lightGrey
        Rectangle {
            objectName: "conceptBar"
            width: parent.width * row.fraction
            height: parent.height
            radius: 4
            color: row.tone
        }
    }
}
