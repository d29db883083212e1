import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The bar of narrow windows: the two destinations with their labels under the icons.
Rectangle {
    id: bar

    property int selectedIndex: 0
    signal selected(int index)

    implicitHeight: 68
    color: AppTheme.rail
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Navigation"

    Rectangle {
        width: parent.width
        height: 1
        color: AppTheme.alpha(AppTheme.text, 0.08)
    }

    Row {
        anchors.fill: parent
        anchors.topMargin: 1
        Repeater {
            model: [
                { label: "Assignments", icon: "assignment", name: "barAssignments" },
                { label: "Practice", icon: "quiz", name: "barPractice" }
            ]
            Button {
                id: destination
                required property var modelData
                required property int index
                readonly property bool chosen: bar.selectedIndex === index
                objectName: modelData.name
                width: bar.width / 2
                height: bar.height - 1
                text: modelData.label
                Accessible.name: modelData.label
                Accessible.role: Accessible.PageTab
                Accessible.selectable: true
                Accessible.selected: chosen
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: bar.selected(index)
                contentItem: Column {
                    spacing: 4
                    topPadding: 8
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 56
                        height: 30
                        radius: 15
                        color: destination.chosen ? AppTheme.alpha(AppTheme.brand, 0.14) : "transparent"
                        AppIcon {
                            anchors.centerIn: parent
                            iconName: destination.modelData.icon
                            iconStyle: destination.chosen ? "round" : "outlined"
                            size: 22
                            color: destination.chosen ? AppTheme.accent : AppTheme.textSecondary
                        }
                    }
                    AppText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: destination.modelData.label
                        font: AppTheme.labelMedium
                        color: destination.chosen ? AppTheme.accent : AppTheme.textSecondary
                        Accessible.ignored: true
                    }
                }
                background: Rectangle {
                    color: destination.down ? AppTheme.alpha(AppTheme.text, 0.08)
                         : destination.hovered ? AppTheme.alpha(AppTheme.text, 0.04) : "transparent"
                    border.width: destination.visualFocus ? 2 : 0
                    border.color: AppTheme.focusRing
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
