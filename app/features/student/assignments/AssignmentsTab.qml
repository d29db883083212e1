import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The dashboard's first tab: the app bar, then placeholders, the error view, the empty view or
// one scrolling list of the assignment cards and the mock tests section. Pull (or wheel up at
// the top, or F5 / Ctrl+R) refreshes.
Item {
    id: tab
    objectName: "assignmentsTab"

    property int routeId: 0
    property bool wide: false
    // The tab is the one shown (its keys act only then).
    property bool active: true
    readonly property alias controller: controller
    // Cards built once the list has settled come in place without their entrance.
    property bool settled: false

    AssignmentsTabController {
        id: controller
        routeId: tab.routeId
        wide: tab.wide
    }
    Component.onCompleted: controller.start()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: tab.active && controller.onTop
        onActivated: controller.refresh()
    }

    AppBar {
        id: bar
        objectName: "assignmentsAppBar"
        width: parent.width
        title: "My Assignments"
        AppIconButton {
            objectName: "progressAction"
            iconName: "show_chart"
            tip: "My Progress"
            onClicked: controller.openProgress()
        }
        AppIconButton {
            objectName: "changePasswordAction"
            iconName: "lock"
            iconStyle: "outlined"
            tip: "Change Password"
            onClicked: controller.openChangePassword()
        }
        AppIconButton {
            objectName: "logoutAction"
            visible: !tab.wide
            iconName: "logout"
            tip: "Logout"
            onClicked: controller.logout()
        }
    }

    Item {
        id: body
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true

        ShimmerList {
            objectName: "assignmentsShimmer"
            visible: controller.firstLoad && !controller.hasError
            width: Math.min(parent.width, 960)
            anchors.horizontalCenter: parent.horizontalCenter
            count: 4
        }
        AppErrorState {
            objectName: "assignmentsError"
            visible: controller.hasError
            anchors.fill: parent
            message: controller.errorText
            onRetry: controller.retry()
        }
        AppEmptyState {
            objectName: "assignmentsEmpty"
            visible: controller.showEmpty
            anchors.fill: parent
            iconName: "assignment"
            title: "No assignments yet"
            message: "Your teacher has not assigned anything yet."
        }

        ListView {
            id: list
            objectName: "assignmentsList"
            visible: !controller.hasError && !controller.showEmpty && !controller.firstLoad
            anchors.fill: parent
            topMargin: 16
            bottomMargin: 24
            spacing: 16
            reuseItems: true
            cacheBuffer: 400
            boundsBehavior: Flickable.DragAndOvershootBounds
            model: controller.rows
            activeFocusOnTab: false
            ScrollBar.vertical: ScrollBar {}

            // How far the list is pulled down past its top.
            readonly property real pull: Math.max(0, -(contentY + topMargin))
            onDraggingChanged: if (!dragging && pull > 72) controller.refresh()
            onCountChanged: if (count > 0 && !tab.settled) settleTimer.restart()

            readonly property real contentWidth: Math.min(width, 960) - 32

            delegate: Item {
                id: row
                required property var record
                required property int index
                readonly property int kind: record.kind
                width: list.width
                height: loader.item ? loader.item.implicitHeight : 0

                Loader {
                    id: loader
                    x: (list.width - list.contentWidth) / 2
                    width: list.contentWidth
                    sourceComponent: row.kind === AssignmentsTabController.MockHeadingRow ? headingRow
                                   : row.kind === AssignmentsTabController.MockEmptyRow ? emptyRow
                                   : row.kind === AssignmentsTabController.MockTestRow ? mockRow : assignmentRow
                    property var cards: row.record.cards
                }
            }
        }

        // The pull indicator, and the spinner while a refresh runs.
        AppSpinner {
            objectName: "refreshIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            size: 24
            visible: controller.refreshing || list.pull > 8
            opacity: controller.refreshing ? 1 : Math.min(1, list.pull / 72)
            color: AppTheme.accent
            Accessible.name: controller.refreshing ? "Refreshing" : "Pull to refresh"
        }

        // A wheel or touchpad turned up at the top of the list refreshes it, as pulling does.
        WheelHandler {
            target: null
            enabled: list.visible && list.atYBeginning
            property real gathered: 0
            onWheel: (event) => {
                if (event.angleDelta.y > 0) {
                    gathered += event.angleDelta.y
                    if (gathered >= 360) {
                        gathered = 0
                        controller.refresh()
                    }
                } else {
                    gathered = 0
                    list.contentY = Math.min(list.contentY - event.angleDelta.y, Math.max(list.originY - list.topMargin, list.contentHeight + list.originY - list.height + list.bottomMargin))
                }
            }
        }
    }

    Timer {
        id: settleTimer
        interval: 1500
        onTriggered: tab.settled = true
    }

    Component {
        id: assignmentRow
        Row {
            id: cardsRow
            readonly property var cards: parent ? parent.cards : []
            spacing: 16
            Repeater {
                model: cardsRow.cards
                AssignmentCard {
                    required property var modelData
                    info: modelData
                    width: tab.wide ? (list.contentWidth - 16) / 2 : list.contentWidth
                    entered: tab.settled
                    onStart: controller.startAssignment(modelData.assignmentId)
                    onOpen: controller.openResult(modelData.assignmentId)
                }
            }
        }
    }
    Component {
        id: mockRow
        Row {
            id: mockCardsRow
            readonly property var cards: parent ? parent.cards : []
            spacing: 16
            Repeater {
                model: mockCardsRow.cards
                MockTestCard {
                    required property var modelData
                    info: modelData
                    width: tab.wide ? (list.contentWidth - 16) / 2 : list.contentWidth
                    entered: tab.settled
                    onStart: controller.startMockTest(modelData.assignmentId, modelData.fullTitle)
                    onViewResults: controller.viewMockResult(modelData.assignmentId)
                }
            }
        }
    }
    Component {
        id: headingRow
        Row {
            objectName: "mockTestsHeading"
            spacing: 8
            topPadding: 8
            AppIcon { iconName: "layers"; iconStyle: "round"; size: 22; color: AppTheme.accent; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: "Mock Tests"; font: AppTheme.titleLarge; anchors.verticalCenter: parent.verticalCenter }
        }
    }
    Component {
        id: emptyRow
        AppText {
            objectName: "noMockTests"
            text: "No mock tests assigned"
            color: AppTheme.textSecondary
        }
    }
}
