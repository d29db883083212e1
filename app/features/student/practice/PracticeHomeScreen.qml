import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The practice tab of the dashboard: the exam types as cards (a list on narrow windows, a
// two-column grid on wide ones) with their class chips, which open the question-count picker.
Item {
    id: screen

    // Set by the dashboard that embeds this tab.
    property int routeId: 0
    property bool wide: AppTheme.isWide(width)
    property bool active: true

    // A hidden tab takes no keyboard focus or pointer input.
    enabled: active
    Accessible.role: Accessible.Pane
    Accessible.name: "Practice"

    PracticeHomeController {
        id: controller
        routeId: screen.routeId
    }

    AppBar {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        title: "Practice"
        AppIconButton {
            objectName: "practiceHistoryButton"
            iconName: "history"
            tip: "Practice History"
            onClicked: controller.openHistory()
        }
        AppIconButton {
            objectName: "practiceRefreshButton"
            iconName: "refresh"
            Accessible.name: "Refresh"
            onClicked: controller.refresh()
        }
        AppIconButton {
            objectName: "practiceLogoutButton"
            visible: !screen.wide
            iconName: "logout"
            tip: "Logout"
            onClicked: controller.logout()
        }
    }

    Item {
        id: body
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        ShimmerGrid {
            objectName: "practiceShimmer"
            visible: controller.loading
            anchors.horizontalCenter: parent.horizontalCenter
        }
        AppErrorState {
            objectName: "practiceError"
            anchors.fill: parent
            visible: !controller.loading && controller.failed
            message: controller.errorText
            onRetry: controller.refresh()
        }
        Loader {
            anchors.fill: parent
            active: !controller.loading && !controller.failed && controller.empty
            sourceComponent: AppEmptyState {
                objectName: "practiceEmpty"
                iconName: "quiz"
                title: "No practice available"
                message: "Practice content will appear here once it is set up."
            }
        }

        // Built lazily: a list on narrow windows, a two-column grid (cells as high as the
        // tallest card built so far) on wide ones.
        readonly property bool showList: !controller.loading && !controller.failed && !controller.empty
        readonly property real contentWidth: screen.wide ? Math.min(960, screen.width - 48) : screen.width - 32

        Component {
            id: promptHeader
            Item {
                width: body.contentWidth
                height: prompt.implicitHeight + 32
                AppText {
                    id: prompt
                    objectName: "practicePrompt"
                    y: 16
                    width: parent.width
                    text: "Choose an exam type to start practicing"
                    color: AppTheme.textSecondary
                }
            }
        }

        // Only the view of the current width class exists.
        Loader {
            anchors.fill: parent
            active: body.showList && !screen.wide
            sourceComponent: listView
        }
        Loader {
            anchors.fill: parent
            active: body.showList && screen.wide
            sourceComponent: gridView
        }

        Component {
            id: listView
            ListView {
                id: list
                objectName: "practiceExamList"
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                leftMargin: (width - body.contentWidth) / 2
                rightMargin: leftMargin
                spacing: 16
                clip: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: controller.model
                header: promptHeader
                footer: Item { width: 1; height: 16 }
                ScrollBar.vertical: ScrollBar {}
                delegate: ExamCard {
                    required property int index
                    required property var record
                    objectName: "examCard" + index
                    width: body.contentWidth
                    exam: record
                    inGrid: false
                    onClassTapped: (classIndex) => controller.pickCount(index, classIndex)
                }
            }
        }

        Component {
            id: gridView
            GridView {
                id: grid
                objectName: "practiceExamGrid"
                property real tallest: 0
                width: parent ? parent.width : 0
                height: parent ? parent.height : 0
                // Each cell carries the 16 gap on its right and bottom.
                leftMargin: (width - body.contentWidth - 16) / 2
                rightMargin: leftMargin
                cellWidth: (body.contentWidth + 16) / 2
                cellHeight: Math.max(tallest, 120) + 16
                clip: true
                reuseItems: true
                boundsBehavior: Flickable.StopAtBounds
                model: controller.model
                header: promptHeader
                footer: Item { width: 1; height: 16 }
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: cell
                    required property int index
                    required property var record
                    width: grid.cellWidth
                    height: grid.cellHeight
                    ExamCard {
                        objectName: "examCard" + cell.index
                        width: grid.cellWidth - 16
                        height: grid.cellHeight - 16
                        exam: cell.record
                        inGrid: true
                        onImplicitHeightChanged: grid.tallest = Math.max(grid.tallest, implicitHeight)
                        Component.onCompleted: grid.tallest = Math.max(grid.tallest, implicitHeight)
                        onClassTapped: (classIndex) => controller.pickCount(cell.index, classIndex)
                    }
                }
            }
        }
    }
}
