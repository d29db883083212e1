import QtQuick
import Kestrova.Core
import Kestrova

// One submitted assignment: chapter and subject, the percentage with its verdict, the bar and
// the score. It fades in after 50 ms per place in the list, counted from when it is built.
Item {
    id: card

    // The entry and its place in the list; `row` is what they show (a ScoreCardRow).
    required property var record
    required property int index
    property var row
    // The list's keyboard position is on this card.
    readonly property bool current: ListView.isCurrentItem && ListView.view && ListView.view.activeFocus

    readonly property int entranceDelay: row.entranceDelayMs

    implicitHeight: content.implicitHeight + 32
    objectName: "scoreCard" + index
    opacity: 0
    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName

    function enter() {
        entrance.stop()
        opacity = 0
        entrance.start()
    }
    Component.onCompleted: enter()
    ListView.onReused: enter()
    ListView.onPooled: entrance.stop()

    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: card.entranceDelay }
        NumberAnimation { target: card; property: "opacity"; to: 1; duration: 200; easing: Motion.easeOut }
    }

    AppCardDecoration { anchors.fill: parent }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 17
        color: "transparent"
        border.width: 2
        border.color: AppTheme.focusRing
        visible: card.current
    }

    Column {
        id: content
        x: 16
        y: 16
        width: card.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(names.implicitHeight, figure.implicitHeight)

            Column {
                id: names
                width: parent.width - figure.width - 12
                spacing: 4
                AppText {
                    objectName: "cardTitle"
                    width: parent.width
                    text: card.row.title
                    font: AppTheme.titleMedium
                    Accessible.ignored: true
                }
                AppText {
                    objectName: "cardSubtitle"
                    width: parent.width
                    visible: card.row.hasSubtitle
                    text: card.row.subtitle
                    color: AppTheme.textSecondary
                    font: AppTheme.bodySmall
                    Accessible.ignored: true
                }
            }
            Column {
                id: figure
                anchors.right: parent.right
                spacing: 6
                AppText {
                    objectName: "cardPercent"
                    anchors.right: parent.right
                    text: card.row.percentText
                    color: card.row.color
                    font: AppTheme.font(22, Font.Bold)
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
                AppStatusBadge {
                    objectName: "cardVerdict"
                    anchors.right: parent.right
                    label: card.row.verdict
                    color: card.row.color
                    Accessible.ignored: true
                }
            }
        }
        ScoreBar {
            objectName: "cardBar"
            width: parent.width
            fill: card.row.fill
            color: card.row.color
        }
        AppText {
            objectName: "cardScore"
            width: parent.width
            text: card.row.scoreLine
            color: AppTheme.textSecondary
            font: AppTheme.bodySmall
            Accessible.ignored: true
        }
    }
}
