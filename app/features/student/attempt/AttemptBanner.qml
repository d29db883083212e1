import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// A pale strip across the page with a bar along its left edge, an icon, a message and a close
// icon: the failed submission (red) and the app-switch warning (amber).
Rectangle {
    id: banner

    property color tone: AppTheme.error
    property string iconName
    property string message
    signal closeRequested()

    // The tone itself on the pale strip; a lighter tint of it on the dark one, so it reads there.
    readonly property color ink: AppTheme.dark ? Qt.lighter(tone, 1.4) : tone

    implicitHeight: Math.max(48, text.implicitHeight + 20)
    color: Qt.tint(AppTheme.surface, AppTheme.alpha(tone, AppTheme.dark ? 0.18 : 0.10))
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Rectangle {
        width: 4
        height: parent.height
        color: banner.tone
    }
    AppIcon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        iconName: banner.iconName
        iconStyle: "round"
        size: 20
        color: banner.tone
    }
    AppText {
        id: text
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: closeButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        text: banner.message
        color: banner.ink
        font: AppTheme.font(13, Font.Medium)
    }
    ToolButton {
        id: closeButton
        objectName: banner.objectName + "Close"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        Accessible.name: "Close"
        onClicked: banner.closeRequested()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 20
            color: closeButton.down ? AppTheme.alpha(banner.tone, 0.18)
                 : closeButton.hovered ? AppTheme.alpha(banner.tone, 0.10) : "transparent"
            border.width: closeButton.visualFocus ? 2 : 0
            border.color: banner.tone
        }
        contentItem: Item {
            AppIcon {
                anchors.centerIn: parent
                iconName: "close"
                iconStyle: "round"
                size: 18
                color: banner.tone
            }
        }
    }
}
