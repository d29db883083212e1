import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One exam type: a band in its accent colour with its icon, the label, the description and a
// chip per class. The card itself takes no taps; its chips open the count picker. While the
// pointer is over the card its border and shadow take the accent colour (160 ms).
Item {
    id: card

    // A PracticeExam.
    property var exam
    property bool inGrid: false
    readonly property bool hovered: hover.hovered
    readonly property color accent: PracticeExamStyles.accentOf(exam ? exam.examType : "")
    // 0 at rest, 1 while hovered; the border and the shadow follow it.
    property real hoverLevel: hovered ? 1 : 0
    Behavior on hoverLevel { NumberAnimation { duration: 160; easing: Motion.easeOut } }

    signal classTapped(int classIndex)

    implicitHeight: content.y + content.implicitHeight + 16
    Accessible.role: Accessible.Grouping
    Accessible.name: exam ? exam.label : ""

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    SoftShadow {
        anchors.fill: parent
        radius: 14
        offsetY: 2
        blur: 10
        strength: 0.06 * (1 - card.hoverLevel)
        layers: 4
    }
    // The accent shadow of the hovered card, drawn the same way as the soft shadow.
    Repeater {
        model: 4
        Rectangle {
            readonly property real spread: 14 * ((index + 0.5) / 4 - 0.5)
            x: -spread
            y: 4 - spread
            width: card.width + 2 * spread
            height: card.height + 2 * spread
            radius: Math.max(0, 14 + spread)
            color: AppTheme.alpha(card.accent, 0.05 * card.hoverLevel)
        }
    }
    Rectangle {
        objectName: "examCardFrame"
        anchors.fill: parent
        radius: 14
        color: AppTheme.surface
        border.width: 1
        // The resting border is a faint line of the text colour in the dark theme.
        readonly property color restBorder: AppTheme.dark ? Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.text, 0.16))
                                                          : AppTheme.lineGrey
        border.color: Qt.rgba(restBorder.r + (card.accent.r - restBorder.r) * card.hoverLevel,
                              restBorder.g + (card.accent.g - restBorder.g) * card.hoverLevel,
                              restBorder.b + (card.accent.b - restBorder.b) * card.hoverLevel, 1)
        clip: true

        Rectangle {
            id: band
            objectName: "examCardBand"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 1
            height: card.inGrid ? 72 : 64
            radius: 13
            color: card.accent
            // Square lower corners.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
            AppIcon {
                objectName: "examCardIcon"
                anchors.centerIn: parent
                iconName: PracticeExamStyles.iconOf(card.exam ? card.exam.examType : "")
                iconStyle: "round"
                size: 32
                color: AppTheme.onBrand
            }
        }
    }

    Column {
        id: content
        x: 16
        y: band.height + 1 + 14
        width: card.width - 32
        spacing: 6

        AppText {
            objectName: "examCardLabel"
            width: parent.width
            text: card.exam ? card.exam.label : ""
            font: AppTheme.titleMedium
            Accessible.role: Accessible.Heading
        }
        AppText {
            objectName: "examCardDescription"
            width: parent.width
            visible: text !== ""
            text: PracticeExamStyles.descriptionOf(card.exam ? card.exam.examType : "")
            font: AppTheme.bodySmall
            color: AppTheme.textSecondary
        }
        Item { width: 1; height: 4 }
        // A handful of classes per exam: a wrapping row, not a list.
        Flow {
            objectName: "examCardChips"
            width: parent.width
            spacing: 8
            Repeater {
                model: card.exam ? card.exam.classes : []
                ClassChip {
                    required property int index
                    required property var modelData
                    objectName: "classChip" + index
                    accent: card.accent
                    classNum: modelData.classNum
                    questionCount: modelData.questionCount
                    onClicked: card.classTapped(index)
                }
            }
        }
    }

    component ClassChip: AbstractButton {
        id: chip
        property color accent
        // A lighter tint of the accent on the dark theme's surfaces, for contrast.
        readonly property color ink: AppTheme.dark ? Qt.tint(accent, AppTheme.alpha(AppTheme.onBrand, 0.55)) : accent
        property int classNum
        property int questionCount

        focusPolicy: Qt.StrongFocus
        padding: 10
        topPadding: 6
        bottomPadding: 6
        Accessible.role: Accessible.Button
        Accessible.name: "Class " + classNum + ", " + questionCount + " questions"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        HoverHandler { cursorShape: Qt.PointingHandCursor }

        contentItem: Column {
            spacing: 1
            AppText {
                text: "Class " + chip.classNum
                color: chip.ink
                font: AppTheme.font(13, Font.DemiBold)
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
            AppText {
                text: chip.questionCount + " Qs"
                color: chip.ink
                font: AppTheme.font(11, Font.Medium)
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
        background: Rectangle {
            radius: height / 2 > 18 ? 18 : height / 2
            color: Qt.tint(AppTheme.surface, AppTheme.alpha(chip.accent, chip.down ? 0.2 : chip.hovered ? 0.14 : 0.09))
            border.width: chip.visualFocus ? 2 : 1
            border.color: AppTheme.alpha(chip.ink, chip.visualFocus ? 1 : 0.3)
        }
    }
}
