import QtQuick
import Kestrova.Core
import Kestrova

// Draws the current message bar of the root view: floating at the bottom, radius 10,
// Inter 14; red or green when the bar carries meaning, else the theme's inverse colours.
Item {
    id: host
    required property MessageBars bars

    // The last bar shown, kept while it fades out.
    property string shownText
    property color shownColor

    function follow() {
        if (!bars.showing)
            return
        shownText = bars.text
        shownColor = bars.toneColor
    }
    Connections {
        target: host.bars
        function onCurrentChanged() { host.follow() }
    }
    Component.onCompleted: follow()

    Rectangle {
        id: bar
        objectName: "messageBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: Math.min(host.width - 32, 560)
        height: label.implicitHeight + 28
        radius: 10
        color: host.shownColor.valid ? host.shownColor : AppTheme.text
        opacity: host.bars.showing ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        Accessible.role: Accessible.AlertMessage
        Accessible.name: host.shownText

        AppText {
            id: label
            objectName: "messageBarText"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            text: host.shownText
            color: host.shownColor.valid ? AppTheme.onBrand : AppTheme.background
            font: AppTheme.bodyMedium
        }
    }
}
