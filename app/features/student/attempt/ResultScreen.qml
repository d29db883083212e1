import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The outcome of a submitted attempt: the score gauge with its verdict and correct count, the
// concepts when the server sent any, and the way back to the dashboard.
ScreenPage {
    id: page
    objectName: "ResultScreen"
    title: controller.title

    ResultController {
        id: controller
        routeId: page.routeId
    }

    readonly property real bodyWidth: Math.min(600, width - 2 * AppTheme.pagePadding(width))

    header: ToolBar {
        objectName: "resultAppBar"
        height: 56
        background: Rectangle { color: AppTheme.surface }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 4
            ToolButton {
                id: backArrow
                objectName: "resultBackArrow"
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                Accessible.name: "Back"
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                background: Rectangle {
                    radius: 24
                    color: backArrow.down ? AppTheme.alpha(AppTheme.text, 0.12)
                         : backArrow.hovered ? AppTheme.alpha(AppTheme.text, 0.06) : "transparent"
                    border.width: backArrow.visualFocus ? 2 : 0
                    border.color: AppTheme.text
                }
                contentItem: Item {
                    AppIcon {
                        anchors.centerIn: parent
                        iconName: "arrow_back"
                        size: 24
                        color: AppTheme.text
                    }
                }
                onClicked: controller.back()
            }
            AppText {
                objectName: "resultTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: page.title
                font: AppTheme.appBarTitle
                Accessible.role: Accessible.TitleBar
            }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: content
            x: (scroller.width - width) / 2
            y: 24
            width: page.bodyWidth
            spacing: 20

            // The score card, its top edge a thin bar in the band colour.
            Item {
                id: scoreCard
                objectName: "scoreCard"
                width: parent.width
                height: scoreColumn.implicitHeight + 40
                opacity: 0
                transform: Translate { id: scoreSlide; y: scoreCard.height * 0.04 }
                ParallelAnimation {
                    running: true
                    NumberAnimation { target: scoreCard; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                    NumberAnimation { target: scoreSlide; property: "y"; from: scoreCard.height * 0.04; to: 0; duration: 300; easing.type: Easing.OutCubic }
                }

                AppCardDecoration { anchors.fill: parent }
                Rectangle {
                    objectName: "scoreBandBar"
                    width: parent.width
                    height: 6
                    radius: 3
                    color: controller.bandColor
                }
                Column {
                    id: scoreColumn
                    y: 26
                    width: parent.width
                    spacing: 10
                    AppScoreGauge {
                        objectName: "scoreGauge"
                        anchors.horizontalCenter: parent.horizontalCenter
                        score: controller.scorePercentage
                        size: 160
                    }
                    AppText {
                        objectName: "verdict"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: controller.verdict
                        font: AppTheme.font(20, Font.Bold)
                        color: controller.bandColor
                    }
                    AppText {
                        objectName: "correctCount"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: controller.correctText
                        color: AppTheme.textSecondary
                    }
                }
            }

            // Only when the server sent concepts.
            Item {
                id: conceptCard
                objectName: "conceptCard"
                visible: controller.concepts.length > 0
                width: parent.width
                height: conceptColumn.implicitHeight + 40
                opacity: 0
                SequentialAnimation {
                    running: conceptCard.visible
                    PauseAnimation { duration: 150 }
                    NumberAnimation { target: conceptCard; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                }
                AppCardDecoration { anchors.fill: parent }
                Column {
                    id: conceptColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 16
                    Row {
                        spacing: 8
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "lightbulb"
                            iconStyle: "outlined"
                            size: 22
                            color: AppTheme.warning
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Concept-wise Performance"
                            font: AppTheme.titleMedium
                            Accessible.role: Accessible.Heading
                        }
                    }
                    ListView {
                        objectName: "conceptList"
                        width: parent.width
                        height: contentHeight
                        interactive: false
                        reuseItems: true
                        spacing: 16
                        model: controller.concepts
                        delegate: ConceptRow {
                            required property var modelData
                            required property int index
                            objectName: "conceptRow" + index
                            width: ListView.view.width
                            name: modelData.name
                            figures: modelData.text
                            fraction: modelData.fraction
                            tone: modelData.color
                        }
                    }
                }
            }

            PrimaryButton {
                id: dashboardButton
                objectName: "backToDashboardButton"
                width: parent.width
                text: "Back to Dashboard"
                opacity: 0
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                SequentialAnimation {
                    running: true
                    PauseAnimation { duration: 250 }
                    NumberAnimation { target: dashboardButton; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
                }
                onClicked: controller.backToDashboard()
            }
        }
    }
}
