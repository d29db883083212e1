import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// Back (outlined), Next (brand) and Submit (green) under the question.
Button {
    id: button

    property string iconName
    property bool iconFirst: true
    property bool outlined: false
    property color fill: AppTheme.brand

    implicitHeight: 48
    font: AppTheme.button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    HoverHandler { cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }

    // The brand blue is too dark to read on the dark surface: a lighter tint of it there.
    readonly property color brandInk: AppTheme.dark ? Qt.lighter(AppTheme.brand, 2.4) : AppTheme.brand
    readonly property color ink: outlined ? (enabled ? brandInk : AppTheme.hint) : AppTheme.onBrand

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: 22
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            layoutDirection: button.iconFirst ? Qt.LeftToRight : Qt.RightToLeft
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconName: button.iconName
                iconStyle: "round"
                size: 20
                color: button.ink
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: button.ink
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
    }
    background: Rectangle {
        radius: 10
        color: button.outlined
               ? (button.down ? AppTheme.alpha(AppTheme.brand, 0.12) : button.hovered && button.enabled ? AppTheme.alpha(AppTheme.brand, 0.06) : "transparent")
               : !button.enabled ? AppTheme.alpha(button.fill, 0.4)
               : button.down ? Qt.darker(button.fill, 1.15) : button.hovered ? Qt.lighter(button.fill, 1.08) : button.fill
        border.width: button.outlined ? (button.visualFocus ? 2.5 : 1.5) : (button.visualFocus ? 2.5 : 0)
        border.color: button.outlined ? (button.enabled ? button.brandInk : AppTheme.lineGrey)
                                      : AppTheme.alpha(AppTheme.onBrand, 0.8)
    }
}
