import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One answer option. The whole tile is the tap target; a picture replaces the text when an
// address is given. A screen that must not take answers sets tappable to false (no other look).
AbstractButton {
    id: tile

    // `text` (inherited) is the option string, also the tile's accessible name.
    property string imageUrl
    property bool isSelected: false
    property bool tappable: true

    signal tap()

    readonly property bool hasImage: imageUrl.length > 0

    enabled: tappable
    focusPolicy: tappable ? Qt.StrongFocus : Qt.NoFocus
    hoverEnabled: tappable
    padding: 14
    spacing: 12
    implicitWidth: 320
    implicitHeight: Math.max(indicator.height, contentItem.implicitHeight) + topPadding + bottomPadding
    Accessible.role: Accessible.RadioButton
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.name: text
    onClicked: tap()

    background: Rectangle {
        radius: 12
        // A pale wash of the brand on the surface when chosen.
        color: tile.isSelected ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.accent, 0.08)) : AppTheme.surface
        border.width: tile.isSelected ? 1.5 : 1
        border.color: tile.isSelected ? AppTheme.accent : AppTheme.lineGrey
        Behavior on color { ColorAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut } }
        Behavior on border.color { ColorAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut } }
        StateLayer {
            radius: parent.radius
            clickable: tile.tappable
            hovered: tile.hovered
            pressed: tile.down
        }
        FocusRing { shown: tile.visualFocus; controlRadius: parent.radius }
    }

    indicator: Rectangle {
        objectName: "optionIndicator"
        x: tile.leftPadding
        y: tile.hasImage ? tile.topPadding : (tile.height - height) / 2
        width: 22
        height: 22
        radius: width / 2
        color: tile.isSelected ? AppTheme.accent : AppTheme.surface
        border.width: 2
        border.color: tile.isSelected ? AppTheme.accent : AppTheme.neutral
        Behavior on color { ColorAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut } }
        Behavior on border.color { ColorAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut } }
        AppIcon {
            anchors.centerIn: parent
            iconName: "check"
            iconStyle: "round"
            size: 16
            color: AppTheme.onBrand
            opacity: tile.isSelected ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut } }
        }
    }

    contentItem: Item {
        // The indicator sits in the first 22 px of this item.
        implicitHeight: tile.hasImage ? figureLoader.implicitHeight : label.implicitHeight

        AppText {
            id: label
            objectName: "optionText"
            visible: !tile.hasImage
            anchors.left: parent.left
            anchors.leftMargin: 22 + tile.spacing
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: tile.text
            font: AppTheme.font(15, tile.isSelected ? Font.DemiBold : Font.Normal)
            // The dark grey does not read on the dark surface: the text colour there.
            color: tile.isSelected ? AppTheme.accent : (AppTheme.dark ? AppTheme.text : AppTheme.darkGrey)
            Accessible.ignored: true
        }
        Loader {
            id: figureLoader
            active: tile.hasImage
            anchors.left: parent.left
            anchors.leftMargin: 22 + tile.spacing
            anchors.right: parent.right
            anchors.top: parent.top
            sourceComponent: AppFigureImage {
                objectName: "optionFigure"
                url: tile.imageUrl
            }
        }
    }
}
