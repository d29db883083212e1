import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// A round icon button of the app bar: hover and pressed tints, a focus ring, the pointing hand.
ToolButton {
    id: button

    property string iconName
    property string iconStyle: "round"
    property string label

    width: 48
    height: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: label
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: label

    contentItem: Item {
        AppIcon {
            anchors.centerIn: parent
            iconName: button.iconName
            iconStyle: button.iconStyle
            size: 24
            color: AppTheme.text
        }
    }
    background: Rectangle {
        radius: width / 2
        color: button.down ? AppTheme.alpha(AppTheme.text, 0.14)
             : button.hovered ? AppTheme.alpha(AppTheme.text, 0.07) : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.dark ? AppTheme.text : AppTheme.brand
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
