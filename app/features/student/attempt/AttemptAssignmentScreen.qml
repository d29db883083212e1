import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The timed attempt: a loading page, an error page, or the question page with its countdown,
// banners, question strip, question and Back / Next / Submit. Everything it shows and does is
// the controller's; leaving is guarded there too.
ScreenPage {
    id: page
    objectName: "AttemptAssignmentScreen"
    title: controller.phase === AttemptAssignmentController.Answering
           || controller.phase === AttemptAssignmentController.Submitting ? controller.titleText : "Assignment"

    readonly property bool wide: AppTheme.isWide(width)
    readonly property real bodyWidth: wide ? Math.min(800, width) : width
    readonly property bool loaded: controller.phase === AttemptAssignmentController.Answering
                                   || controller.phase === AttemptAssignmentController.Submitting
                                   || controller.phase === AttemptAssignmentController.Submitted
    readonly property bool submitting: controller.phase !== AttemptAssignmentController.Answering

    AttemptAssignmentController {
        id: controller
        routeId: page.routeId
    }

    focus: true
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
            if (questionArea.visible)
                questionArea.page(event.key === Qt.Key_PageDown ? 1 : -1)
            event.accepted = true
            return
        }
        if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return
        event.accepted = controller.handleKey(event.key)
    }

    header: Rectangle {
        objectName: "attemptAppBar"
        visible: page.loaded
        height: page.loaded ? 56 : 0
        color: AppTheme.brand

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: page.bodyWidth
            height: parent.height

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: actions.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                AppText {
                    objectName: "attemptTitle"
                    width: parent.width
                    text: controller.titleText
                    font: AppTheme.appBarTitle
                    color: AppTheme.onBrand
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    Accessible.role: Accessible.TitleBar
                }
                AppText {
                    objectName: "attemptAnswered"
                    width: parent.width
                    text: controller.answeredText
                    font: AppTheme.font(12, Font.Normal)
                    color: AppTheme.alpha(AppTheme.onBrand, 0.75)
                    wrapMode: Text.NoWrap
                }
            }

            Row {
                id: actions
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                Rectangle {
                    id: badge
                    objectName: "warningsBadge"
                    visible: controller.warningCount > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeRow.implicitWidth + 16
                    height: 28
                    radius: 14
                    color: AppTheme.warning
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "App-switch warnings recorded: " + controller.warningCount
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "warning"
                            iconStyle: "round"
                            size: 16
                            color: AppTheme.onBrand
                        }
                        AppText {
                            objectName: "warningsBadgeCount"
                            anchors.verticalCenter: parent.verticalCenter
                            text: controller.warningCount
                            font: AppTheme.font(13, Font.Bold)
                            color: AppTheme.onBrand
                            Accessible.ignored: true
                        }
                    }
                    HoverHandler { id: badgeHover }
                    ToolTip.visible: badgeHover.hovered
                    ToolTip.delay: 300
                    ToolTip.text: "App-switch warnings recorded"
                }

                Rectangle {
                    id: countdownChip
                    objectName: "countdownChip"
                    visible: controller.countdownText.length > 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: countdown.implicitWidth + (controller.countdownUrgent ? 20 : 4)
                    height: 30
                    radius: 15
                    // The last minute: red on a pale red chip; before that plain white text.
                    color: controller.countdownUrgent ? Qt.tint(AppTheme.onBrand, AppTheme.alpha(AppTheme.error, 0.12)) : "transparent"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: controller.countdownAccessibleText
                    AppText {
                        id: countdown
                        objectName: "countdownText"
                        anchors.centerIn: parent
                        text: controller.countdownText
                        font: AppTheme.font(17, Font.Bold)
                        color: controller.countdownUrgent ? AppTheme.error : AppTheme.onBrand
                        wrapMode: Text.NoWrap
                        Accessible.ignored: true
                    }
                }
            }
        }
    }

    // Loading: no title bar, a spinner and its text.
    Column {
        objectName: "attemptLoading"
        visible: controller.phase === AttemptAssignmentController.Loading
        anchors.centerIn: parent
        spacing: 16
        AppSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 36
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Loading assignment"
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Loading assignment..."
            color: AppTheme.textSecondary
        }
    }

    // The start failed: no title bar, the error view with its retry.
    AppErrorState {
        objectName: "attemptError"
        visible: controller.phase === AttemptAssignmentController.Error
        anchors.fill: parent
        message: controller.error
        onRetry: controller.retry()
    }

    // Submitting: the title bar stays, its countdown frozen.
    Column {
        objectName: "attemptSubmitting"
        visible: page.loaded && page.submitting
        anchors.centerIn: parent
        spacing: 16
        AppSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 36
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Submitting"
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Submitting..."
            color: AppTheme.textSecondary
        }
    }

    Item {
        id: body
        objectName: "attemptQuestionPage"
        visible: page.loaded && !page.submitting
        anchors.fill: parent

        Column {
            id: top
            width: parent.width

            AttemptBanner {
                objectName: "submitFailedBanner"
                visible: controller.submitFailed
                width: parent.width
                tone: AppTheme.error
                iconName: "cloud_off"
                message: "Submission failed. Your answers are saved locally. Check your connection and tap Submit again."
                onCloseRequested: controller.closeSubmitFailedBanner()
            }
            AttemptBanner {
                objectName: "warningBanner"
                visible: controller.showWarningBanner
                width: parent.width
                tone: AppTheme.warning
                iconName: "warning"
                message: controller.warningBannerText
                onCloseRequested: controller.closeWarningBanner()
            }
            Rectangle {
                width: parent.width
                height: 48
                color: AppTheme.surface
                AppQuestionStrip {
                    objectName: "questionStrip"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: page.bodyWidth
                    height: 48
                    totalQuestions: controller.questionCount
                    currentIndex: controller.currentIndex
                    answeredIndices: controller.answeredIndices
                    scrollController: controller.stripController
                    onQuestionTap: (index) => controller.goToQuestion(index)
                }
            }
        }

        // The question: figures and text above, one tile per option; scrolls as a whole.
        ListView {
            id: questionArea
            objectName: "questionArea"
            anchors.top: top.bottom
            anchors.bottom: divider.top
            width: parent.width
            clip: true
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            topMargin: 20
            bottomMargin: 20
            spacing: 10
            ScrollBar.vertical: ScrollBar {}
            readonly property var question: controller.currentQuestion
            readonly property real inset: page.wide ? (width - page.bodyWidth) / 2 + 20 : AppTheme.pagePadding(page.width)
            readonly property real columnWidth: width - 2 * inset
            model: question.options

            // One page up or down, within the content.
            function page(direction) {
                const top = originY - topMargin
                const bottom = Math.max(top, originY + contentHeight + bottomMargin - height)
                contentY = Math.min(bottom, Math.max(top, contentY + direction * height * 0.9))
            }

            header: Column {
                x: questionArea.inset
                width: questionArea.columnWidth
                spacing: 14
                bottomPadding: 8
                readonly property var first: questionArea.question.figureUrl
                readonly property var second: questionArea.question.figureUrl2
                AppFigureImage {
                    objectName: "questionFigure"
                    visible: !!parent.first
                    width: parent.width
                    url: parent.first ? parent.first : ""
                }
                AppFigureImage {
                    objectName: "questionFigure2"
                    visible: !!parent.first && !!parent.second
                    width: parent.width
                    url: parent.first && parent.second ? parent.second : ""
                }
                AppText {
                    objectName: "questionText"
                    width: parent.width
                    text: questionArea.question.questionText
                    font: AppTheme.font(17, Font.DemiBold)
                    lineHeight: 1.3
                    Accessible.role: Accessible.Heading
                    Accessible.name: "Question " + (controller.currentIndex + 1) + ": " + text
                }
            }

            delegate: AppOptionTile {
                required property int index
                required property string modelData
                objectName: "optionTile" + index
                x: questionArea.inset
                width: questionArea.columnWidth
                text: modelData
                imageUrl: questionArea.question.optionUrls.urlFor(modelData)
                isSelected: controller.currentAnswer === modelData
                Accessible.name: "Option " + (index + 1) + ": " + modelData
                onTap: controller.selectAnswer(questionArea.question.questionId, modelData)
            }
        }

        Rectangle {
            id: divider
            anchors.bottom: navBar.top
            width: parent.width
            height: 1
            color: AppTheme.dark ? AppTheme.alpha(AppTheme.onBrand, 0.12) : AppTheme.lineGrey
        }

        Rectangle {
            id: navBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 72
            color: AppTheme.surface
            Row {
                anchors.centerIn: parent
                width: page.bodyWidth - 32
                spacing: 12
                AttemptNavButton {
                    objectName: "attemptBackButton"
                    width: 120
                    text: "Back"
                    iconName: "arrow_back"
                    outlined: true
                    enabled: controller.currentIndex > 0
                    onClicked: controller.goToQuestion(controller.currentIndex - 1)
                }
                AttemptNavButton {
                    objectName: controller.isLastQuestion ? "attemptSubmitButton" : "attemptNextButton"
                    width: parent.width - 120 - parent.spacing
                    text: controller.isLastQuestion ? "Submit" : "Next"
                    iconName: controller.isLastQuestion ? "check" : "arrow_forward"
                    iconFirst: controller.isLastQuestion
                    fill: controller.isLastQuestion ? AppTheme.success : AppTheme.brand
                    onClicked: controller.isLastQuestion ? controller.submit()
                                                         : controller.goToQuestion(controller.currentIndex + 1)
                }
            }
        }
    }
}
