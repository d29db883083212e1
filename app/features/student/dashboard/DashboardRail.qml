import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The side panel of wide windows: the brand block, the two destinations with their labels, a
// divider and "Logout".
Rectangle {
    id: rail

    property int selectedIndex: 0
    signal selected(int index)
    signal logout()

    color: AppTheme.rail
    Accessible.role: Accessible.Pane
    Accessible.name: "Navigation"

    Rectangle {
        anchors.right: parent.right
        width: 1
        height: parent.height
        color: AppTheme.alpha(AppTheme.text, 0.08)
    }

    Column {
        id: top
        width: parent.width - 1
        topPadding: 20
        spacing: 8

        Row {
            leftPadding: 20
            spacing: 12
            bottomPadding: 16
            Rectangle {
                width: 40
                height: 40
                radius: 10
                color: AppTheme.brand
                AppIcon {
                    anchors.centerIn: parent
                    iconName: "trending_up"
                    iconStyle: "round"
                    size: 24
                    color: AppTheme.onBrand
                }
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Kestrova"
                font: AppTheme.titleLarge
            }
        }

        Repeater {
            model: [
                { label: "Assignments", icon: "assignment", name: "railAssignments" },
                { label: "Practice", icon: "quiz", name: "railPractice" }
            ]
            RailDestination {
                required property var modelData
                required property int index
                objectName: modelData.name
                x: 12
                width: top.width - 24
                label: modelData.label
                iconName: modelData.icon
                selected: rail.selectedIndex === index
                onClicked: rail.selected(index)
            }
        }
    }

    Rectangle {
        id: divider
        anchors.bottom: logoutButton.top
        anchors.bottomMargin: 8
        width: parent.width - 1
        height: 1
        color: AppTheme.alpha(AppTheme.text, 0.08)
    }
    Button {
        id: logoutButton
        objectName: "railLogout"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        x: 8
        width: parent.width - 17
        height: 48
        text: "Logout"
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: rail.logout()
        contentItem: Row {
            spacing: 12
            leftPadding: 8
            AppIcon { iconName: "logout"; iconStyle: "round"; size: 22; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: logoutButton.text
                font: AppTheme.labelLarge
                color: AppTheme.textSecondary
                Accessible.ignored: true
            }
        }
        background: Rectangle {
            radius: 10
            color: logoutButton.down ? AppTheme.alpha(AppTheme.text, 0.10)
                 : logoutButton.hovered ? AppTheme.alpha(AppTheme.text, 0.05) : "transparent"
            border.width: logoutButton.visualFocus ? 2 : 0
            border.color: AppTheme.focusRing
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    // One destination of the extended rail: icon (outlined, filled when chosen) and label.
    component RailDestination: Button {
        id: destination
        property string label
        property string iconName
        property bool selected: false
        height: 48
        text: label
        checkable: false
        Accessible.name: label
        Accessible.role: Accessible.PageTab
        Accessible.selectable: true
        Accessible.selected: selected
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        contentItem: Row {
            spacing: 12
            leftPadding: 8
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                iconName: destination.iconName
                iconStyle: destination.selected ? "round" : "outlined"
                size: 22
                color: destination.selected ? AppTheme.accent : AppTheme.textSecondary
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: destination.label
                font: AppTheme.labelLarge
                color: destination.selected ? AppTheme.accent : AppTheme.textSecondary
                Accessible.ignored: true
            }
        }
        background: Rectangle {
            radius: 24
            color: destination.selected ? AppTheme.alpha(AppTheme.brand, destination.down ? 0.2 : 0.12)
                 : destination.down ? AppTheme.alpha(AppTheme.text, 0.10)
                 : destination.hovered ? AppTheme.alpha(AppTheme.text, 0.05) : "transparent"
            border.width: destination.visualFocus ? 2 : 0
            border.color: AppTheme.focusRing
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
