import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One marked question of a practice result. The whole card toggles it open (the height change
// takes 200 ms, the chevron cross-fades over 150 ms); open, it shows the source badge, the
// figures and every option with the correct and the chosen one marked.
AbstractButton {
    id: card

    property int index: 0
    // A PracticeQuestionResult.
    property var question
    property bool expanded: false
    // {color, icon, name}
    property var status: ({})
    // {text, color}
    property var sourceBadge: ({})
    property bool notAnswered: false
    // How each option is drawn: a function (option) -> 0 plain, 1 correct, 2 wrong choice.
    property var optionLook: function(option) { return 0 }

    readonly property real collapsedHeight: headerRow.height + 28
    readonly property real expandedHeight: details.y + details.height + 16

    implicitHeight: expanded ? expandedHeight : collapsedHeight
    height: implicitHeight
    clip: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Question " + (index + 1) + ", " + (status.name || "") + (expanded ? ", expanded" : ", collapsed")
    Accessible.description: question ? question.questionText : ""
    Keys.onSpacePressed: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Behavior on implicitHeight { NumberAnimation { duration: 200; easing: Motion.easeOut } }
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: Item {
        SoftShadow {
            anchors.fill: parent
            radius: 14
            offsetY: 2
            blur: 8
            strength: 0.05
            layers: 4
        }
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: card.down ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.text, 0.04)) : AppTheme.surface
            border.width: card.visualFocus ? 2 : 1
            border.color: card.visualFocus ? AppTheme.brand : AppTheme.alpha(card.status.color || AppTheme.neutral, 0.35)
        }
    }

    contentItem: Item {
        Row {
            id: headerRow
            x: 16
            y: 14
            width: card.width - 32
            spacing: 10
            AppIcon {
                objectName: "reviewStatusIcon"
                iconName: card.status.icon || "help_outline"
                iconStyle: "round"
                size: 22
                color: card.status.color || AppTheme.neutral
            }
            AppText {
                id: numberText
                objectName: "reviewNumber"
                text: "Q" + (card.index + 1)
                font: AppTheme.font(14, Font.Bold)
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
            AppText {
                objectName: "reviewQuestionText"
                width: headerRow.width - 22 - numberText.width - 2 * headerRow.spacing - 32
                text: card.question ? card.question.questionText : ""
                maximumLineCount: card.expanded ? 1000 : 2
                elide: Text.ElideRight
                Accessible.ignored: true
            }
        }
        // The chevron cross-fades between its two icons.
        Item {
            x: card.width - 16 - 24
            y: 14
            width: 24
            height: 24
            AppIcon {
                objectName: "chevronMore"
                iconName: "expand_more"
                iconStyle: "round"
                color: AppTheme.neutral
                opacity: card.expanded ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
            AppIcon {
                objectName: "chevronLess"
                iconName: "expand_less"
                iconStyle: "round"
                color: AppTheme.neutral
                opacity: card.expanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
        }

        Column {
            id: details
            objectName: "reviewDetails"
            x: 16
            y: headerRow.y + headerRow.height + 14
            width: card.width - 32
            spacing: 10
            // Drawn while open or closing; a closed card builds nothing below its header.
            visible: card.expanded || card.height > card.collapsedHeight + 1

            Rectangle {
                width: parent.width
                height: 1
                color: AppTheme.alpha(AppTheme.text, 0.08)
            }
            AppStatusBadge {
                objectName: "sourceBadge"
                label: card.sourceBadge.text || ""
                color: card.sourceBadge.color || AppTheme.success
                fontSize: 11
            }
            Loader {
                width: parent.width
                active: details.visible && !!card.question && card.question.figureUrl !== undefined
                visible: active
                sourceComponent: AppFigureImage { url: card.question.figureUrl }
            }
            Loader {
                width: parent.width
                active: details.visible && !!card.question && card.question.figureUrl !== undefined
                        && card.question.figureUrl2 !== undefined
                visible: active
                sourceComponent: AppFigureImage { url: card.question.figureUrl2 }
            }
            // A question has a handful of options.
            Repeater {
                model: details.visible && card.question ? card.question.options : []
                ReviewOption {
                    required property int index
                    required property string modelData
                    objectName: "reviewOption" + index
                    width: details.width
                    option: modelData
                    look: card.optionLook(modelData)
                    imageUrl: card.question.optionUrls.urlFor(modelData)
                }
            }
            AppStatusBadge {
                objectName: "notAnsweredBadge"
                visible: card.notAnswered
                label: "Not answered"
                color: AppTheme.warning
                fontSize: 11
            }
        }
    }

    // One option of the review: the correct one green with a check, the student's wrong choice
    // red with a cross, any other plain. A picture replaces the text when one loads.
    component ReviewOption: Rectangle {
        id: optionRow
        property string option
        property int look: 0
        property string imageUrl
        readonly property color tone: look === 1 ? AppTheme.success : look === 2 ? AppTheme.error : AppTheme.lineGrey
        readonly property bool pictureShown: imageUrl !== "" && picture.status === FigurePicture.Ready

        implicitHeight: Math.max(optionText.implicitHeight, pictureShown ? picture.fittedHeight : 0, 22) + 20
        radius: 10
        color: look === 1 ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.success, 0.16))
             : look === 2 ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.error, 0.14)) : "transparent"
        border.width: look === 0 ? 1 : 1.5
        border.color: tone
        Accessible.role: Accessible.StaticText
        Accessible.name: option + (look === 1 ? ", correct answer" : look === 2 ? ", your answer" : "")

        AppText {
            id: optionText
            objectName: "reviewOptionText"
            visible: !optionRow.pictureShown
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: mark.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: optionRow.option
            Accessible.ignored: true
        }
        // Nothing shows while the picture loads; the text stands in if it cannot be loaded.
        FigurePicture {
            id: picture
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: mark.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            height: fittedHeight
            maxHeight: 200
            radius: 6
            url: optionRow.imageUrl
            visible: optionRow.pictureShown
        }
        AppIcon {
            id: mark
            objectName: "reviewOptionMark"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: optionRow.look !== 0
            width: visible ? 20 : 0
            iconName: optionRow.look === 1 ? "check" : "close"
            iconStyle: "round"
            size: 20
            color: optionRow.tone
        }
    }
}
