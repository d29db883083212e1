import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One untimed practice session: loading, the failed start with retry, the question view with
// its strip and Back/Next/Submit. Number keys choose an option and Left/Right move while the
// student answers; every back action closes the screen at once.
ScreenPage {
    id: page
    objectName: "practiceAttemptScreen"
    title: controller.title

    readonly property bool wide: AppTheme.isWide(width)
    readonly property bool answering: controller.phase === PracticeAttemptController.Answering
    // The brand blue as text and lines: a lighter tint of it on the dark theme, for contrast.
    readonly property color brandInk: AppTheme.dark ? Qt.tint(AppTheme.brand, AppTheme.alpha(AppTheme.onBrand, 0.5)) : AppTheme.brand

    PracticeAttemptController {
        id: controller
        routeId: page.routeId
        Component.onCompleted: start()
    }

    header: ToolBar {
        id: bar
        implicitHeight: 60
        background: Rectangle {
            color: AppTheme.surface
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: AppTheme.alpha(AppTheme.text, 0.08)
            }
        }
        AppIconButton {
            id: backButton
            objectName: "appBarBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            iconName: "arrow_back"
            tip: "Back"
            onClicked: controller.back()
        }
        Column {
            anchors.left: backButton.right
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                objectName: "appBarTitle"
                width: parent.width
                text: controller.title
                font: AppTheme.appBarTitle
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Accessible.role: Accessible.TitleBar
            }
            AppText {
                objectName: "answeredLine"
                width: parent.width
                visible: page.answering
                text: controller.answeredLine
                font: AppTheme.font(12, Font.Normal)
                color: AppTheme.alpha(AppTheme.text, 0.6)
                wrapMode: Text.NoWrap
            }
        }
    }

    // Keys act only while this screen is on top and the student answers.
    FocusScope {
        id: keys
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            if (!page.answering || controller.submitting || !controller.onTop)
                return
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_9 && event.modifiers === Qt.NoModifier) {
                controller.selectOptionAt(event.key - Qt.Key_1)
                event.accepted = true
            } else if (event.key === Qt.Key_Left) {
                controller.previous()
                event.accepted = true
            } else if (event.key === Qt.Key_Right) {
                controller.next()
                event.accepted = true
            }
        }
        Component.onCompleted: forceActiveFocus()

        // Loading.
        Column {
            objectName: "practiceLoading"
            visible: controller.phase === PracticeAttemptController.Loading
            anchors.centerIn: parent
            spacing: 16
            AppSpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 36
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Loading practice..."
                color: AppTheme.textSecondary
                wrapMode: Text.NoWrap
            }
        }

        AppErrorState {
            objectName: "practiceStartError"
            anchors.fill: parent
            visible: controller.phase === PracticeAttemptController.Failed
            message: controller.error
            onRetry: controller.retry()
        }

        Loader {
            anchors.fill: parent
            active: controller.phase === PracticeAttemptController.NoQuestions
            sourceComponent: AppEmptyState {
                objectName: "practiceNoQuestions"
                iconName: "quiz"
                title: "No questions available"
                message: "This practice session came without questions. Go back and choose another class or count."
            }
        }

        // The question view.
        Item {
            id: questionView
            anchors.fill: parent
            visible: page.answering
            readonly property real columnWidth: page.wide ? Math.min(800, width) : width

            Rectangle {
                id: stripBand
                anchors.left: parent.left
                anchors.right: parent.right
                height: 64
                color: AppTheme.surface
                AppQuestionStrip {
                    objectName: "practiceStrip"
                    anchors.centerIn: parent
                    width: questionView.columnWidth
                    height: 48
                    totalQuestions: page.answering ? controller.questionCount : 0
                    currentIndex: controller.currentIndex
                    answeredIndices: controller.answeredIndices
                    scrollController: controller.strip
                    onQuestionTap: (index) => controller.goTo(index)
                }
            }

            Flickable {
                id: scroller
                objectName: "practiceQuestionScroll"
                anchors.top: stripBand.bottom
                anchors.bottom: bottomBar.top
                anchors.left: parent.left
                anchors.right: parent.right
                contentWidth: width
                contentHeight: questionColumn.height + 40
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                Column {
                    id: questionColumn
                    x: (scroller.width - width) / 2
                    y: 20
                    width: questionView.columnWidth - 32
                    spacing: 12

                    QuestionBadge {
                        objectName: "questionBadge"
                        badge: controller.questionBadge
                    }
                    AppText {
                        objectName: "questionProgress"
                        text: controller.progressText
                        font: AppTheme.bodySmall
                        color: AppTheme.textSecondary
                    }
                    Loader {
                        width: parent.width
                        active: page.answering && controller.question.figureUrl !== undefined
                        visible: active
                        sourceComponent: AppFigureImage {
                            objectName: "questionFigure"
                            url: controller.question.figureUrl
                        }
                    }
                    Loader {
                        width: parent.width
                        active: page.answering && controller.question.figureUrl !== undefined
                                && controller.question.figureUrl2 !== undefined
                        visible: active
                        sourceComponent: AppFigureImage {
                            objectName: "questionFigure2"
                            url: controller.question.figureUrl2
                        }
                    }
                    AppText {
                        objectName: "questionText"
                        width: parent.width
                        text: page.answering ? controller.question.questionText : ""
                        font: AppTheme.font(17, Font.DemiBold)
                    }
                    Item { width: 1; height: 4 }
                    // A question has a handful of options.
                    Repeater {
                        model: page.answering ? controller.question.options : []
                        AppOptionTile {
                            required property int index
                            required property string modelData
                            objectName: "option" + index
                            width: questionColumn.width
                            text: modelData
                            imageUrl: controller.question.optionUrls.urlFor(modelData)
                            isSelected: controller.selectedOption === modelData
                            tappable: !controller.submitting
                            // Numbered as the number keys choose them.
                            Accessible.name: "Option " + (index + 1) + ": " + modelData
                            onTap: controller.selectAnswer(modelData)
                        }
                    }
                }
            }

            Rectangle {
                id: bottomBar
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
                    id: buttons
                    anchors.centerIn: parent
                    width: questionView.columnWidth - 32
                    spacing: 12
                    readonly property real half: (width - spacing) / 2

                    Button {
                        id: backStep
                        objectName: "backButton"
                        visible: !controller.isFirst
                        width: buttons.half
                        implicitHeight: 50
                        text: "Back"
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: text
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: controller.previous()
                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                        contentItem: AppText {
                            text: backStep.text
                            font: AppTheme.button
                            color: page.brandInk
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            Accessible.ignored: true
                        }
                        background: Rectangle {
                            radius: 10
                            color: backStep.down ? AppTheme.alpha(page.brandInk, 0.12)
                                 : backStep.hovered ? AppTheme.alpha(page.brandInk, 0.06) : "transparent"
                            border.width: backStep.visualFocus ? 2.5 : 1.5
                            border.color: page.brandInk
                        }
                    }
                    Button {
                        id: forward
                        objectName: controller.isLast ? "submitButton" : "nextButton"
                        readonly property bool submits: controller.isLast
                        readonly property bool busy: submits && controller.submitting
                        readonly property color fill: submits ? AppTheme.success : AppTheme.brand
                        width: controller.isFirst ? buttons.width : buttons.half
                        implicitHeight: 50
                        enabled: !busy
                        text: submits ? "Submit" : "Next"
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: text
                        Accessible.description: busy ? "Submitting" : ""
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                        onClicked: submits ? controller.submit() : controller.next()
                        HoverHandler { cursorShape: forward.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor }
                        contentItem: Item {
                            AppText {
                                anchors.centerIn: parent
                                visible: !forward.busy
                                text: forward.text
                                font: AppTheme.button
                                color: AppTheme.onBrand
                                wrapMode: Text.NoWrap
                                Accessible.ignored: true
                            }
                            AppSpinner {
                                objectName: "submitSpinner"
                                anchors.centerIn: parent
                                visible: forward.busy
                                size: 20
                                color: AppTheme.onBrand
                            }
                        }
                        background: Rectangle {
                            radius: 10
                            color: forward.busy ? AppTheme.alpha(forward.fill, 0.7)
                                 : forward.down ? Qt.darker(forward.fill, 1.15)
                                 : forward.hovered ? Qt.darker(forward.fill, 1.07) : forward.fill
                            border.width: forward.visualFocus ? 2 : 0
                            border.color: AppTheme.alpha(AppTheme.onBrand, 0.8)
                        }
                    }
                }
            }
        }
    }
}
