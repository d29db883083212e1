import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// "My Result": score card with the gauge, concept performance, and the review of every
// question, fetched for the route's assignment and kept for the session.
ScreenPage {
    id: page
    objectName: "StudentResultDetailScreen"
    title: "My Result"

    // Which question cards are open, by position, for as long as the list is shown.
    property var opened: ({})

    StudentResultDetailController {
        id: controller
        routeId: page.routeId
    }
    Component.onCompleted: controller.start()

    Shortcut {
        sequences: ["F5", "Ctrl+R"]
        enabled: controller.onTop
        onActivated: controller.refresh()
    }

    header: AppBar {
        title: "My Result"
        showBack: true
        onBack: controller.goBack()
        AppIconButton {
            objectName: "refreshAction"
            iconName: "refresh"
            tip: "Refresh"
            onClicked: controller.refresh()
        }
    }

    ShimmerList {
        visible: controller.firstLoad && !controller.hasError
        width: Math.min(parent.width, 800)
        anchors.horizontalCenter: parent.horizontalCenter
        count: 4
    }
    AppErrorState {
        objectName: "resultError"
        visible: controller.hasError
        anchors.fill: parent
        message: controller.errorText
        onRetry: controller.refresh()
    }

    ListView {
        id: list
        objectName: "resultList"
        visible: controller.hasResult
        anchors.fill: parent
        reuseItems: true
        spacing: 12
        topMargin: 16
        bottomMargin: 24
        model: controller.questions
        ScrollBar.vertical: ScrollBar {}
        readonly property real side: AppTheme.pagePadding(width)
        // The header grows as its sections fill in; a list the student has not moved yet
        // stays at its top instead of keeping the first question in place.
        property bool moved: false
        onMovementStarted: moved = true
        function keepAtTop() { if (!moved) contentY = originY - topMargin }
        onCountChanged: keepAtTop()

        header: Column {
            x: list.side
            width: list.width - 2 * list.side
            spacing: 16
            bottomPadding: 12
            onHeightChanged: list.keepAtTop()

            // The score card: a band-coloured strip over the gauge and its figures.
            Item {
                width: parent.width
                height: scoreColumn.implicitHeight + 40
                readonly property color band: ScoreBands.colorOf(controller.percentage)
                AppCardDecoration { anchors.fill: parent }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    color: parent.band
                }
                Column {
                    id: scoreColumn
                    y: 24
                    width: parent.width
                    spacing: 8
                    AppText { visible: text !== ""; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: controller.chapter; font: AppTheme.titleLarge }
                    AppText { visible: text !== ""; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: controller.subject; color: AppTheme.textSecondary }
                    AppScoreGauge {
                        objectName: "resultGauge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        score: controller.percentage
                        size: 160
                    }
                    AppStatusBadge {
                        objectName: "resultVerdict"
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: controller.verdict
                        color: ScoreBands.colorOf(controller.percentage)
                    }
                    AppText { objectName: "resultScoreLine"; width: parent.width; horizontalAlignment: Text.AlignHCenter; text: controller.scoreLine; color: AppTheme.textSecondary }
                }
            }

            // Concept performance: a row and a bar per concept, in the reply's order.
            Item {
                objectName: "conceptSection"
                visible: controller.concepts.length > 0
                width: parent.width
                height: visible ? conceptColumn.implicitHeight + 32 : 0
                AppCardDecoration { anchors.fill: parent }
                Column {
                    id: conceptColumn
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    AppText { text: "Concept Performance"; font: AppTheme.titleMedium }
                    Repeater {
                        model: controller.concepts
                        Column {
                            required property var modelData
                            width: conceptColumn.width
                            spacing: 6
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.name + ", " + modelData.text
                            Item {
                                width: parent.width
                                height: conceptName.implicitHeight
                                AppText { id: conceptName; width: parent.width - conceptFigure.width - 8; text: modelData.name; Accessible.ignored: true }
                                AppText { id: conceptFigure; objectName: "conceptFigure"; anchors.right: parent.right; text: modelData.text; color: modelData.color; font: AppTheme.font(14, Font.Bold); wrapMode: Text.NoWrap; Accessible.ignored: true }
                            }
                            Rectangle {
                                width: parent.width
                                height: 6
                                radius: 3
                                color: AppTheme.lightGrey
                                Rectangle { width: parent.width * modelData.ratio; height: parent.height; radius: 3; color: modelData.color }
                            }
                        }
                    }
                }
            }
            AppText { text: "Question Review"; font: AppTheme.titleSmall }
        }

        delegate: Item {
            required property var record
            required property int index
            width: list.width
            height: questionCard.implicitHeight
            OwnQuestionCard {
                id: questionCard
                x: list.side
                width: list.width - 2 * list.side
                info: record
                expanded: page.opened[index] === true
                onToggled: {
                    const next = Object.assign({}, page.opened)
                    next[index] = !expanded
                    page.opened = next
                }
            }
        }
    }
}
