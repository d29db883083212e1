import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// A marked practice result: the score card with the gauge and the verdict, the concept rows
// and a review card per question, in one lazily built list. Right after a submission there is
// no back arrow and a bottom bar leads back to the practice tab; from the history the back
// arrow returns there.
ScreenPage {
    id: page
    objectName: "practiceResultScreen"
    title: controller.title

    readonly property bool wide: AppTheme.isWide(width)
    readonly property real columnWidth: wide ? Math.min(800, width - 32) : width - 32
    readonly property int conceptCount: controller.concepts.length
    // The brand blue as text and lines: a lighter tint of it on the dark theme, for contrast.
    readonly property color brandInk: AppTheme.dark ? Qt.tint(AppTheme.brand, AppTheme.alpha(AppTheme.onBrand, 0.5)) : AppTheme.brand

    PracticeResultController {
        id: controller
        routeId: page.routeId
        arguments: page.arguments
    }

    header: AppBar {
        title: controller.title
        showBack: controller.fromHistory
        onBack: controller.back()
    }

    ListView {
        id: list
        objectName: "practiceResultList"
        anchors.top: parent.top
        anchors.bottom: bottomBar.visible ? bottomBar.top : parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: page.columnWidth
        clip: true
        reuseItems: true
        spacing: 10
        boundsBehavior: Flickable.StopAtBounds
        // Concept rows first, then the question cards.
        model: page.conceptCount + controller.questions.count
        ScrollBar.vertical: ScrollBar { parent: list.parent; anchors.top: list.top; anchors.bottom: list.bottom; anchors.left: list.right }

        header: Item {
            width: list.width
            height: scoreCard.height + 36

            // The score card: a strip in the band colour, the exam badge, the gauge, the count
            // and the verdict. It fades in while rising from 4 % of its height below, once.
            Item {
                id: scoreCard
                objectName: "scoreCard"
                property real lift: 1
                y: 16
                width: parent.width
                height: column.implicitHeight + 40
                opacity: 0
                transform: Translate { y: scoreCard.lift * scoreCard.height * 0.04 }
                Accessible.role: Accessible.Grouping
                Accessible.name: "Score"

                AppCardDecoration { anchors.fill: parent }
                Item {
                    anchors.fill: parent
                    clip: true
                    Rectangle {
                        objectName: "scoreStrip"
                        width: parent.width
                        height: 19
                        radius: 14
                        color: controller.bandColor
                    }
                    Rectangle {
                        y: 5
                        width: parent.width
                        height: 14
                        color: AppTheme.surface
                    }
                }
                Column {
                    id: column
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 24
                    spacing: 12
                    AppStatusBadge {
                        objectName: "examTypeBadge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: controller.examType !== ""
                        label: controller.examType
                        color: page.brandInk
                    }
                    AppScoreGauge {
                        objectName: "resultGauge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        score: controller.scorePercentage
                        size: 180
                    }
                    AppText {
                        objectName: "correctLine"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: controller.correctLine
                        color: AppTheme.textSecondary
                        wrapMode: Text.NoWrap
                    }
                    AppStatusBadge {
                        objectName: "verdictBadge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: controller.verdict
                        color: controller.bandColor
                        fontSize: 13
                    }
                }
                ParallelAnimation {
                    running: true
                    NumberAnimation { target: scoreCard; property: "opacity"; from: 0; to: 1; duration: 300; easing: Motion.easeOut }
                    NumberAnimation { target: scoreCard; property: "lift"; from: 1; to: 0; duration: 300; easing: Motion.easeOut }
                }
            }
        }
        footer: Item { width: 1; height: 20 }

        delegate: Column {
            id: row
            required property int index
            readonly property bool isConcept: index < page.conceptCount
            readonly property int questionRow: index - page.conceptCount
            width: list.width
            spacing: 10

            AppText {
                objectName: "conceptHeading"
                visible: row.index === 0 && row.isConcept
                text: "Concept Breakdown"
                font: AppTheme.titleMedium
                topPadding: 6
                Accessible.role: Accessible.Heading
            }
            AppText {
                objectName: "reviewHeading"
                visible: !row.isConcept && row.questionRow === 0
                text: "Question Review"
                font: AppTheme.titleMedium
                topPadding: 6
                Accessible.role: Accessible.Heading
            }
            Loader {
                width: parent.width
                active: row.isConcept
                visible: active
                sourceComponent: PracticeConceptRow {
                    objectName: "conceptRow" + row.index
                    concept: controller.concepts[row.index]
                }
            }
            Loader {
                width: parent.width
                active: !row.isConcept
                visible: active
                sourceComponent: QuestionReviewCard {
                    objectName: "reviewCard" + row.questionRow
                    index: row.questionRow
                    question: controller.questions.at(row.questionRow)
                    expanded: !!controller.expanded[row.questionRow]
                    status: controller.statusOf(row.questionRow)
                    sourceBadge: controller.sourceBadgeOf(row.questionRow)
                    notAnswered: controller.notAnswered(row.questionRow)
                    optionLook: function(option) { return controller.optionLook(row.questionRow, option) }
                    onClicked: controller.toggle(row.questionRow)
                }
            }
        }
    }

    Rectangle {
        id: bottomBar
        objectName: "resultBottomBar"
        visible: !controller.fromHistory
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 76
        color: AppTheme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: AppTheme.alpha(AppTheme.text, 0.08)
        }
        Row {
            anchors.centerIn: parent
            width: page.columnWidth
            spacing: 12
            readonly property real half: (width - spacing) / 2
            BarButton {
                objectName: "practiceAgainButton"
                width: parent.half
                text: "Practice Again"
                ink: page.brandInk
                iconName: "replay"
                filled: false
                onClicked: controller.backToPractice()
            }
            BarButton {
                objectName: "homeButton"
                width: parent.half
                text: "Home"
                iconName: "home"
                filled: true
                onClicked: controller.backToPractice()
            }
        }
    }

    component BarButton: Button {
        id: button
        property string iconName
        property bool filled: false
        property color ink: AppTheme.brand
        implicitHeight: 50
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        contentItem: Item {
            Row {
                anchors.centerIn: parent
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: button.iconName
                    iconStyle: "round"
                    size: 20
                    color: button.filled ? AppTheme.onBrand : button.ink
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: button.text
                    font: AppTheme.button
                    color: button.filled ? AppTheme.onBrand : button.ink
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
        }
        background: Rectangle {
            radius: 10
            color: button.filled ? (button.down ? Qt.darker(AppTheme.brand, 1.15) : button.hovered ? Qt.darker(AppTheme.brand, 1.07) : AppTheme.brand)
                 : (button.down ? AppTheme.alpha(button.ink, 0.12) : button.hovered ? AppTheme.alpha(button.ink, 0.06) : "transparent")
            border.width: button.filled ? (button.visualFocus ? 2 : 0) : (button.visualFocus ? 2.5 : 1.5)
            border.color: button.filled ? AppTheme.alpha(AppTheme.onBrand, 0.8) : button.ink
        }
    }
}
