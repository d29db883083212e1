import QtQuick
import Kestrova.Core
import Kestrova

// A small card with one figure: icon, value (formatted by the caller) and a label under it.
Item {
    id: card

    property string label
    property string value
    property string iconName
    property string iconStyle: "round"
    property color color: AppTheme.brand
    // The colour as it reads on the card (a lighter tone of it on dark).
    readonly property color tone: AppTheme.legible(color, AppTheme.darkness)

    implicitWidth: Math.max(valueText.implicitWidth, labelText.implicitWidth, 20) + 32
    implicitHeight: column.implicitHeight + 32
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    SoftShadow {
        anchors.fill: parent
        radius: 12
        offsetY: 2
        blur: 8
        strength: 0.05
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.surface
    }
    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        AppIcon {
            iconName: card.iconName
            iconStyle: card.iconStyle
            size: 20
            color: card.tone
        }
        Item { width: 1; height: 8 }
        AppText {
            id: valueText
            objectName: "statValue"
            width: parent.width
            text: card.value
            color: card.tone
            font: AppTheme.font(22, Font.Bold)
            lineHeight: 1.0
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
        Item { width: 1; height: 4 }
        AppText {
            id: labelText
            width: parent.width
            text: card.label
            color: AppTheme.neutral
            font: AppTheme.font(11, Font.Medium)
            Accessible.ignored: true
        }
    }
}
