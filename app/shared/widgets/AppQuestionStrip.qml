import QtQuick
import Kestrova.Core
import Kestrova

// The row of numbered circles above a question: current, answered or not, in that order of
// precedence. A tap reports the circle's index and does not scroll; the screen scrolls the
// strip through its StripScrollController.
Item {
    id: strip

    property int totalQuestions: 0
    property int currentIndex: -1
    // Indices (0-based) of the answered questions: a JS array or a list of ints.
    property var answeredIndices: []
    property StripScrollController scrollController: null

    signal questionTap(int index)

    // Circle 36, gap 6 after each, 12 at both ends.
    readonly property real circleSize: 36
    readonly property real itemExtent: circleSize + 6
    readonly property real endPadding: 12

    implicitHeight: 48
    Accessible.role: Accessible.List
    Accessible.name: "Questions"

    function isAnswered(index) {
        const answered = strip.answeredIndices
        return !!answered && Array.prototype.indexOf.call(answered, index) >= 0
    }

    // Offsets: the controller measures from the strip's start; the list's contentX starts at
    // -leftMargin.
    property bool applyingOffset: false
    function applyOffset() {
        if (!scrollController)
            return
        applyingOffset = true
        list.contentX = scrollController.offset - list.leftMargin + list.originX
        applyingOffset = false
    }
    function reportMetrics() {
        if (!scrollController || list.width <= 0)
            return
        scrollController.attachView(list.width, list.contentWidth + list.leftMargin + list.rightMargin)
        applyOffset()
    }
    onScrollControllerChanged: reportMetrics()
    Component.onDestruction: if (scrollController) scrollController.detachView()

    Connections {
        target: strip.scrollController
        function onOffsetChanged() { strip.applyOffset() }
    }

    ListView {
        id: list
        objectName: "questionStripList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        leftMargin: strip.endPadding
        rightMargin: strip.endPadding
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        reuseItems: true
        model: strip.totalQuestions

        onWidthChanged: strip.reportMetrics()
        onContentWidthChanged: strip.reportMetrics()
        onContentXChanged: {
            if (!strip.applyingOffset && strip.scrollController)
                strip.scrollController.viewScrolled(contentX - originX + leftMargin)
        }

        // Kept light: a jump across the strip rebinds every circle in view within one frame.
        delegate: Item {
            id: cell
            required property int index
            // 0 current, 1 answered, 2 not answered: the first match wins.
            readonly property int look: index === strip.currentIndex ? 0 : strip.isAnswered(index) ? 1 : 2
            // A reused cell takes its new look at once instead of fading from its old one.
            property bool animate: true

            width: strip.itemExtent
            height: ListView.view.height
            ListView.onPooled: animate = false
            ListView.onReused: Qt.callLater(() => { cell.animate = true })

            Rectangle {
                id: circle
                objectName: "questionCircle" + cell.index
                readonly property color fill: cell.look === 0 ? AppTheme.brand
                    : cell.look === 1 ? AppTheme.success : AppTheme.lightGrey
                // The wash under the pointer (8 %) and while pressed (16 %), in the number's tone.
                readonly property real wash: circleTap.pressed ? 0.16 : circleHover.hovered ? 0.08 : 0
                anchors.verticalCenter: parent.verticalCenter
                width: strip.circleSize
                height: strip.circleSize
                radius: width / 2
                color: wash > 0 ? Qt.tint(fill, AppTheme.alpha(cell.look === 2 ? AppTheme.text : AppTheme.onBrand, wash)) : fill
                // The current circle has no visible ring: the ring takes its fill.
                // On dark the brand fill barely parts from the card: the current one gets a
                // ring in the lighter brand tone there (the same colour as the fill in light).
                border.width: cell.look === 0 && AppTheme.dark ? 2 : 1
                border.color: cell.look === 2 ? AppTheme.lineGrey : cell.look === 0 ? AppTheme.accent : fill
                Behavior on color {
                    enabled: cell.animate
                    ColorAnimation { duration: Motion.stateChangeMs; easing: Motion.easeOut }
                }

                Accessible.role: Accessible.Button
                Accessible.name: "Question " + (cell.index + 1) + " of " + strip.totalQuestions
                    + (cell.look === 1 || (cell.look === 0 && strip.isAnswered(cell.index)) ? ", answered" : ", not answered")
                    + (cell.look === 0 ? ", current" : "")
                Accessible.onPressAction: strip.questionTap(cell.index)

                // The circle carries the spoken name; the number is not read on its own.
                Text {
                    anchors.centerIn: parent
                    text: cell.index + 1
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, Font.DemiBold)
                    // White on green is 3.3:1; on dark the numbers of answered circles are dark.
                    color: cell.look === 0 ? AppTheme.onBrand
                         : cell.look === 1 ? (AppTheme.dark ? AppTheme.background : AppTheme.onBrand)
                         : (AppTheme.dark ? AppTheme.text : AppTheme.textSecondary)
                }
                HoverHandler {
                    id: circleHover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    id: circleTap
                    onTapped: strip.questionTap(cell.index)
                }
            }
        }
    }
}
