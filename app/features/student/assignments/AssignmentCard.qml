import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One assignment: badges, chapter and subject, its figures, and "Start Assignment" while it is
// pending. A completed card opens its result (click, Enter or Space).
FocusScope {
    id: card

    required property var info
    // Started once, `model.index` × 60 ms after the card is first built (cards built later,
    // while scrolling, come in place at once).
    property bool entered: false
    readonly property int entranceDelay: info.index * 60

    signal start()
    signal open()

    implicitHeight: content.implicitHeight + 32
    activeFocusOnTab: info.completed
    opacity: entered ? 1 : 0
    transform: Translate { id: slide; y: card.entered ? 0 : card.height * 0.04 }

    Accessible.role: info.completed ? Accessible.Button : Accessible.Grouping
    Accessible.name: info.accessibleName
    Keys.onReturnPressed: if (info.completed) card.open()
    Keys.onEnterPressed: if (info.completed) card.open()
    Keys.onSpacePressed: if (info.completed) card.open()

    SequentialAnimation {
        id: entrance
        running: !card.entered
        PauseAnimation { duration: card.entranceDelay }
        ParallelAnimation {
            NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { target: slide; property: "y"; from: card.height * 0.04; to: 0; duration: 250; easing.type: Easing.OutCubic }
        }
        ScriptAction { script: card.entered = true }
    }

    AppCardDecoration { anchors.fill: parent }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: AppTheme.text
        opacity: tap.pressed ? 0.08 : hover.hovered && card.info.completed ? 0.04 : 0
    }
    Rectangle {
        visible: card.activeFocus
        anchors.fill: parent
        radius: 14
        color: "transparent"
        border.width: 2
        border.color: AppTheme.focusRing
    }
    HoverHandler {
        id: hover
        cursorShape: card.info.completed ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        id: tap
        enabled: card.info.completed
        onTapped: card.open()
    }

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(left.implicitHeight, statusBadge.implicitHeight)
            Column {
                id: left
                width: parent.width - statusBadge.width - 12
                spacing: 6
                AppStatusBadge {
                    objectName: "mockPaperBadge"
                    visible: card.info.isMockPaper
                    label: "Mock Paper"
                    color: AppTheme.purple
                }
                AppText {
                    objectName: "assignmentChapter"
                    width: parent.width
                    text: card.info.chapter
                    font: AppTheme.titleMedium
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                AppText {
                    visible: card.info.subject !== ""
                    width: parent.width
                    text: card.info.subject
                    color: AppTheme.textSecondary
                    font: AppTheme.bodySmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppStatusBadge {
                id: statusBadge
                objectName: "statusBadge"
                anchors.right: parent.right
                label: card.info.badgeText
                color: card.info.badgeColor
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.alpha(AppTheme.text, 0.08) }
        // The score sits at the right of the figures, or under them when the card is too narrow.
        Item {
            id: figuresLine
            readonly property bool stacked: score.visible && figures.implicitWidth + score.implicitWidth + 12 > width
            width: parent.width
            height: stacked ? figures.implicitHeight + 4 + score.implicitHeight : figures.implicitHeight
            Row {
                id: figures
                spacing: 6
                AppIcon { iconName: "timer"; iconStyle: "outlined"; size: 16; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                AppText { text: card.info.minutesText; color: AppTheme.textSecondary; font: AppTheme.bodySmall; wrapMode: Text.NoWrap }
                Item { width: 10; height: 1 }
                AppIcon { iconName: "quiz"; iconStyle: "outlined"; size: 16; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                AppText { text: card.info.questionsText; color: AppTheme.textSecondary; font: AppTheme.bodySmall; wrapMode: Text.NoWrap }
            }
            AppText {
                id: score
                objectName: "assignmentScore"
                visible: card.info.scoreText !== ""
                anchors.right: parent.right
                y: figuresLine.stacked ? figures.implicitHeight + 4 : (figures.implicitHeight - implicitHeight) / 2
                text: card.info.scoreText
                color: card.info.scoreColor
                font: AppTheme.font(14, Font.Bold)
                wrapMode: Text.NoWrap
            }
        }
        PrimaryButton {
            objectName: "startAssignment"
            visible: card.info.pending
            width: parent.width
            implicitHeight: 44
            text: "Start Assignment"
            onClicked: card.start()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
