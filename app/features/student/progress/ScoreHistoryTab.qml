import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The first tab: placeholders, the error view, the empty view, or the three figures and one
// card per submitted assignment, the latest first.
FocusScope {
    id: tab

    required property ScoreHistoryState tabState
    readonly property color accent: AppTheme.accent

    // The swipe view keeps the other tab beside this one, off screen: only the tab in view
    // is on the Tab key's way.
    readonly property bool inView: SwipeView.isCurrentItem
    Accessible.role: Accessible.PageTab
    Accessible.name: "Score History"

    Loader {
        objectName: "scoreHistoryPlaceholders"
        width: parent.width
        active: tab.tabState.placeholders
        sourceComponent: ShimmerList {}
    }
    Loader {
        anchors.fill: parent
        enabled: tab.inView
        active: tab.tabState.failed
        sourceComponent: AppErrorState {
            objectName: "scoreHistoryError"
            message: tab.tabState.errorText
            onRetry: tab.tabState.reload()
        }
    }
    Loader {
        anchors.fill: parent
        active: tab.tabState.empty
        sourceComponent: AppEmptyState {
            objectName: "scoreHistoryEmpty"
            iconName: "assignment"
            iconStyle: "outlined"
            title: "No completed assignments"
            message: "Your scores will appear here once you submit an assignment."
        }
    }

    ListView {
        id: list
        objectName: "scoreHistoryList"

        readonly property real pad: AppTheme.pagePadding(width)

        anchors.fill: parent
        visible: tab.tabState.hasRows
        model: tab.tabState.rows
        reuseItems: true
        spacing: 12
        topMargin: 16
        bottomMargin: 16
        clip: true
        // Focus only in the tab in view: a focused item in the other tab would make the swipe
        // view bring that tab forward.
        focus: tab.inView
        activeFocusOnTab: tab.inView
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        Accessible.role: Accessible.List
        Accessible.name: "All Assignments"
        ScrollBar.vertical: ScrollBar {}

        header: Column {
            x: list.pad
            width: list.width - 2 * list.pad
            spacing: 0

            Row {
                id: figures
                width: parent.width
                spacing: 10
                readonly property real cardWidth: (width - 2 * spacing) / 3

                AppStatCard {
                    objectName: "statCompleted"
                    width: figures.cardWidth
                    label: "Completed"
                    value: tab.tabState.completedText
                    iconName: "check_circle_outline"
                    color: tab.accent
                    Accessible.name: tab.tabState.completedSpoken
                }
                AppStatCard {
                    objectName: "statAverage"
                    width: figures.cardWidth
                    label: "Average"
                    value: tab.tabState.averageText
                    iconName: "show_chart"
                    color: tab.tabState.averageColor
                    Accessible.name: tab.tabState.averageSpoken
                }
                AppStatCard {
                    objectName: "statLatest"
                    width: figures.cardWidth
                    label: "Latest"
                    value: tab.tabState.latestText
                    iconName: "history"
                    color: tab.tabState.latestColor
                    Accessible.name: tab.tabState.latestSpoken
                }
            }
            Item { width: 1; height: 24 }
            AppText {
                objectName: "allAssignmentsHeading"
                text: "All Assignments"
                font: AppTheme.titleMedium
                Accessible.role: Accessible.Heading
            }
            Item { width: 1; height: 12 }
        }

        delegate: AssignmentScoreCard {
            row: tab.tabState.card(record, index)
            x: list.pad
            width: list.width - 2 * list.pad
            height: implicitHeight
        }

        PullToRefresh {
            list: list
            onTriggered: tab.tabState.reload()
        }
    }
}
