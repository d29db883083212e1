import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The second tab: the legend, then each subject with its chapters and their concepts, in the
// order they first occur in the reply.
FocusScope {
    id: tab

    required property ConceptsState tabState

    // The swipe view keeps the other tab beside this one, off screen: only the tab in view
    // is on the Tab key's way.
    readonly property bool inView: SwipeView.isCurrentItem
    Accessible.role: Accessible.PageTab
    Accessible.name: "Concepts"

    Loader {
        objectName: "conceptsPlaceholders"
        width: parent.width
        active: tab.tabState.placeholders
        sourceComponent: ShimmerList {}
    }
    Loader {
        anchors.fill: parent
        enabled: tab.inView
        active: tab.tabState.failed
        sourceComponent: AppErrorState {
            objectName: "conceptsError"
            message: tab.tabState.errorText
            onRetry: tab.tabState.reload()
        }
    }
    Loader {
        anchors.fill: parent
        active: tab.tabState.empty
        sourceComponent: AppEmptyState {
            objectName: "conceptsEmpty"
            iconName: "lightbulb"
            iconStyle: "outlined"
            title: "No concept data yet"
            message: "Complete an assignment to see your concept strengths."
        }
    }

    ListView {
        id: list
        objectName: "conceptsList"

        readonly property real pad: AppTheme.pagePadding(width)

        anchors.fill: parent
        visible: tab.tabState.hasRows
        model: tab.tabState.rows
        reuseItems: true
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
        Accessible.name: "Concepts"
        ScrollBar.vertical: ScrollBar {}

        header: Item {
            x: list.pad
            width: list.width - 2 * list.pad
            height: legend.height + 8

            Rectangle {
                id: legend
                objectName: "conceptLegend"
                width: parent.width
                height: legendRow.implicitHeight + 24
                radius: 12
                color: Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.brand, AppTheme.dark ? 0.22 : 0.07))

                Row {
                    id: legendRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    readonly property real slot: width / 3
                    Repeater {
                        // The three bands of the service, weakest first.
                        model: [
                            { color: AppTheme.error, text: "< 50%\nNeeds Practice" },
                            { color: AppTheme.warning, text: "50\u201374%\nGetting There" },
                            { color: AppTheme.success, text: "\u2265 75%\nStrong" }
                        ]
                        Item {
                            required property var modelData
                            required property int index
                            width: legendRow.slot
                            height: legendItem.implicitHeight
                            LegendItem {
                                id: legendItem
                                objectName: "legendItem" + parent.index
                                anchors.horizontalCenter: parent.horizontalCenter
                                color: parent.modelData.color
                                text: parent.modelData.text
                            }
                        }
                    }
                }
            }
        }

        delegate: Item {
            id: slot

            // A ConceptListRow: a subject, a chapter or a concept.
            required property var record
            required property int index
            readonly property string kind: record.kind
            // Room above the row: a new subject stands apart from the one before it.
            readonly property real gap: kind === "subject" ? (index === 0 ? 12 : 28)
                                      : kind === "chapter" ? 14 : 8
            readonly property bool current: ListView.isCurrentItem && list.activeFocus

            objectName: "conceptSlot" + index
            x: list.pad
            width: list.width - 2 * list.pad
            height: gap + (loader.item ? loader.item.implicitHeight : 0)
            Accessible.role: kind === "concept" ? Accessible.ListItem : Accessible.Heading
            Accessible.name: record.accessibleName

            Loader {
                id: loader
                y: slot.gap
                width: parent.width
                sourceComponent: slot.kind === "subject" ? subjectHeader
                               : slot.kind === "chapter" ? chapterHeader : conceptRow
            }
            Rectangle {
                x: -3
                y: slot.gap - 3
                width: parent.width + 6
                height: parent.height - slot.gap + 6
                radius: 16
                color: "transparent"
                border.width: 2
                border.color: AppTheme.focusRing
                visible: slot.current
            }

            Component {
                id: subjectHeader
                SubjectHeader { objectName: "subjectHeader"; name: slot.record.text; Accessible.ignored: true }
            }
            Component {
                id: chapterHeader
                ChapterHeader { objectName: "chapterHeader"; name: slot.record.text; Accessible.ignored: true }
            }
            Component {
                id: conceptRow
                ProgressConceptRow { objectName: "conceptRow"; record: slot.record; Accessible.ignored: true }
            }
        }

        PullToRefresh {
            list: list
            onTriggered: tab.tabState.reload()
        }
    }
}
