import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One mock test: its chip, title, subject line and due date, its figures, and either the score
// with "View Results" (completed) or "Start Mock Test".
Item {
    id: card

    required property var info
    property bool entered: false
    readonly property int entranceDelay: info.index * 60

    signal start()
    signal viewResults()

    implicitHeight: content.implicitHeight + 32
    opacity: entered ? 1 : 0
    transform: Translate { id: slide; y: card.entered ? 0 : card.height * 0.04 }
    Accessible.role: Accessible.Grouping
    Accessible.name: info.accessibleName

    SequentialAnimation {
        running: !card.entered
        PauseAnimation { duration: card.entranceDelay }
        ParallelAnimation {
            NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
            NumberAnimation { target: slide; property: "y"; from: card.height * 0.04; to: 0; duration: 250; easing.type: Easing.OutCubic }
        }
        ScriptAction { script: card.entered = true }
    }

    AppCardDecoration { anchors.fill: parent }

    Column {
        id: content
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(left.implicitHeight, due.implicitHeight)
            Column {
                id: left
                width: parent.width - (due.visible ? due.width + 12 : 0)
                spacing: 6
                AppStatusBadge { label: "Mock Test"; color: AppTheme.sky }
                AppText {
                    objectName: "mockTitle"
                    width: parent.width
                    text: card.info.title
                    font: AppTheme.titleMedium
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                AppText {
                    visible: text !== ""
                    width: parent.width
                    text: card.info.subtitle
                    color: AppTheme.textSecondary
                    font: AppTheme.bodySmall
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            AppText {
                id: due
                objectName: "mockDue"
                visible: text !== ""
                anchors.right: parent.right
                text: card.info.dueText
                color: AppTheme.textSecondary
                font: AppTheme.bodySmall
                wrapMode: Text.NoWrap
            }
        }
        Rectangle { width: parent.width; height: 1; color: AppTheme.alpha(AppTheme.text, 0.08) }
        Row {
            spacing: 6
            AppIcon { iconName: "timer"; iconStyle: "outlined"; size: 16; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: card.info.minutesText; color: AppTheme.textSecondary; font: AppTheme.bodySmall; wrapMode: Text.NoWrap }
            Item { width: 10; height: 1 }
            AppIcon { iconName: "quiz"; iconStyle: "outlined"; size: 16; color: AppTheme.textSecondary; anchors.verticalCenter: parent.verticalCenter }
            AppText { text: card.info.questionsText; color: AppTheme.textSecondary; font: AppTheme.bodySmall; wrapMode: Text.NoWrap }
        }
        Rectangle { visible: card.info.completed; width: parent.width; height: 1; color: AppTheme.alpha(AppTheme.text, 0.08) }
        Row {
            visible: card.info.completed
            spacing: 8
            Rectangle {
                width: scoreChip.implicitWidth + 20
                height: scoreChip.implicitHeight + 8
                radius: height / 2
                id: scoreFill
                color: Qt.tint(AppTheme.surface, AppTheme.alpha(card.info.scoreColor, 0.12))
                AppText {
                    id: scoreChip
                    objectName: "mockScore"
                    anchors.centerIn: parent
                    text: card.info.scoreText
                    color: AppTheme.legibleOn(card.info.scoreColor, scoreFill.color, AppTheme.darkness)
                    font: AppTheme.font(13, Font.Bold)
                    wrapMode: Text.NoWrap
                }
            }
            Rectangle {
                width: doneChip.implicitWidth + 20
                height: doneChip.implicitHeight + 8
                radius: height / 2
                // The pale green chip would glare on a dark card: a wash of the green there.
                id: doneFill
                color: AppTheme.dark ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.completedChip, 0.14))
                                     : AppTheme.completedChipFill
                AppText {
                    id: doneChip
                    anchors.centerIn: parent
                    text: "Completed"
                    color: AppTheme.legibleOn(AppTheme.completedChip, doneFill.color, AppTheme.darkness)
                    font: AppTheme.font(13, Font.DemiBold)
                    wrapMode: Text.NoWrap
                }
            }
        }
        Button {
            id: viewButton
            objectName: "viewResults"
            visible: card.info.completed
            width: parent.width
            implicitHeight: 44
            text: "View Results"
            font: AppTheme.button
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: card.viewResults()
            contentItem: AppText {
                text: viewButton.text
                font: viewButton.font
                color: AppTheme.accent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.ignored: true
            }
            background: Rectangle {
                radius: 10
                color: viewButton.down ? AppTheme.alpha(AppTheme.brand, 0.14)
                     : viewButton.hovered ? AppTheme.alpha(AppTheme.brand, 0.06) : "transparent"
                border.width: viewButton.visualFocus ? 2 : 1
                border.color: AppTheme.accent
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
        PrimaryButton {
            objectName: "startMockTest"
            visible: !card.info.completed
            enabled: card.info.canStart
            width: parent.width
            implicitHeight: 44
            text: "Start Mock Test"
            onClicked: card.start()
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
