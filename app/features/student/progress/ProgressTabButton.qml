import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// A tab of the progress screen: icon over nothing, beside its label; the selected one in the
// accent colour with a bar under the whole tab.
TabButton {
    id: button

    property string iconName
    property string iconStyle: "round"
    property color accent: AppTheme.accent

    readonly property color tone: checked ? accent : AppTheme.textSecondary

    height: 48
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.PageTab
    Accessible.name: text

    contentItem: Item {
        Row {
            anchors.centerIn: parent
            spacing: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconName: button.iconName
                iconStyle: button.iconStyle
                size: 20
                color: button.tone
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: AppTheme.font(13, button.checked ? Font.DemiBold : Font.Normal)
                color: button.tone
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        color: button.down ? AppTheme.alpha(button.accent, 0.12)
             : button.hovered ? AppTheme.alpha(button.accent, 0.06) : "transparent"
        border.width: button.visualFocus ? 2 : 0
        border.color: button.accent
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 3
            color: button.accent
            visible: button.checked
        }
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
