import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// An icon button of an app bar: a tooltip with its name, hover and pressed states, the
// pointing hand and a focus ring for keyboard users.
ToolButton {
    id: button

    property string iconName
    property string iconStyle: "round"
    property string tip
    property color tone: AppTheme.text

    implicitWidth: 44
    implicitHeight: 44
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.description: tip
    ToolTip.visible: hovered || visualFocus
    ToolTip.text: tip
    ToolTip.delay: 500
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            iconName: button.iconName
            iconStyle: button.iconStyle
            size: 22
            color: button.tone
        }
    }
    background: Rectangle {
        radius: width / 2
        color: button.down ? AppTheme.alpha(button.tone, 0.16)
             : button.hovered ? AppTheme.alpha(button.tone, 0.08) : "transparent"
        FocusRing { shown: button.visualFocus; gap: 1; controlRadius: parent.radius }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
