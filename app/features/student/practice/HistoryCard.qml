import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One past practice session: the exam type's stripe and badge, the chapter, the score in its
// band colour, the count, when it was submitted, and the first four concept tallies. A tap
// opens its result.
// Kept cheap to rebind and to draw, since a fast scroll rebinds every card on screen each frame:
// plain texts (the card itself carries the accessible name), one border ring for the shadow
// (stacked translucent layers cost a full-card blend each on the software renderer), and every
// text worked out beforehand by the controller.
AbstractButton {
    id: card

    // A PracticeHistoryItem and what the controller made of it (see PracticeHistoryController::cardOf).
    property var item
    property var info: ({})
    // The accent and the brand blue as text: lighter tints of them on the dark theme.
    readonly property color accent: info.accent || AppTheme.neutral
    readonly property color accentInk: AppTheme.dark ? Qt.tint(accent, AppTheme.alpha(AppTheme.onBrand, 0.55)) : accent
    readonly property color brandInk: AppTheme.dark ? Qt.tint(AppTheme.brand, AppTheme.alpha(AppTheme.onBrand, 0.5)) : AppTheme.brand
    readonly property var concepts: info.concepts || []

    implicitHeight: column.implicitHeight + 28
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: info.spoken || ""
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Rectangle {
        radius: 14
        color: card.down ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.text, 0.06))
             : card.hovered ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.text, 0.03)) : AppTheme.surface
        border.width: card.visualFocus ? 2 : 0
        border.color: card.brandInk
        // The soft shadow: a faint ring one pixel out, reaching lower below the card.
        Rectangle {
            z: -1
            x: -1
            y: -0.5
            width: parent.width + 2
            height: parent.height + 2.5
            radius: 15
            color: "transparent"
            border.width: 1.5
            border.color: AppTheme.alpha(AppTheme.ink, AppTheme.dark ? 0.3 : 0.09)
        }
        Rectangle {
            objectName: "historyStripe"
            width: 5
            height: parent.height
            color: card.accent
        }
    }

    contentItem: Item {
        Column {
            id: column
            x: 20
            y: 14
            width: card.width - 36
            spacing: 8

            Item {
                width: parent.width
                height: Math.max(typeBadge.height, chapter.height, percent.height)
                AppStatusBadge {
                    id: typeBadge
                    objectName: "historyTypeBadge"
                    label: card.item ? card.item.examType : ""
                    color: card.accentInk
                    fontSize: 11
                    Accessible.ignored: true
                }
                Text {
                    id: chapter
                    objectName: "historyChapter"
                    anchors.left: typeBadge.right
                    anchors.leftMargin: 10
                    anchors.right: percent.left
                    anchors.rightMargin: 10
                    text: card.item ? card.item.chapterName : ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(14, Font.DemiBold)
                    color: AppTheme.text
                    elide: Text.ElideRight
                }
                Text {
                    id: percent
                    objectName: "historyPercent"
                    anchors.right: parent.right
                    text: card.info.percentText || ""
                    textFormat: Text.PlainText
                    font: AppTheme.font(16, Font.Bold)
                    color: card.info.bandColor || AppTheme.error
                }
            }
            Item {
                width: parent.width
                height: 20
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    AppIcon {
                        iconName: "quiz"
                        iconStyle: "outlined"
                        size: 16
                        color: AppTheme.textSecondary
                    }
                    Text {
                        objectName: "historyCorrect"
                        text: card.info.correctLine || ""
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.textSecondary
                    }
                    Item { width: 8; height: 1; visible: dateIcon.visible }
                    AppIcon {
                        id: dateIcon
                        objectName: "historyClock"
                        visible: !!card.info.dateText
                        iconName: "access_time"
                        iconStyle: "round"
                        size: 16
                        color: AppTheme.textSecondary
                    }
                    Text {
                        objectName: "historyDate"
                        visible: dateIcon.visible
                        text: card.info.dateText || ""
                        textFormat: Text.PlainText
                        font: AppTheme.bodySmall
                        color: AppTheme.textSecondary
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "View"
                        textFormat: Text.PlainText
                        font: AppTheme.font(13, Font.DemiBold)
                        color: card.brandInk
                    }
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconName: "chevron_right"
                        iconStyle: "round"
                        size: 18
                        color: card.brandInk
                    }
                }
            }
            // At most four small badges, in four fixed slots: a reused card rebinds them
            // instead of building new ones.
            Flow {
                objectName: "historyConcepts"
                width: parent.width
                visible: card.concepts.length > 0
                spacing: 6
                ConceptBadge { slot: 0 }
                ConceptBadge { slot: 1 }
                ConceptBadge { slot: 2 }
                ConceptBadge { slot: 3 }
            }
        }
    }

    component ConceptBadge: AppStatusBadge {
        property int slot
        readonly property var concept: slot < card.concepts.length ? card.concepts[slot] : null
        visible: concept !== null
        label: concept ? concept.text : ""
        color: concept ? concept.color : AppTheme.neutral
        fontSize: 11
        Accessible.ignored: true
    }
}
