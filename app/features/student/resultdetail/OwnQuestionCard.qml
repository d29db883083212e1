import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One question of the own result: right or wrong mark, "Qn. " and the text (two lines until
// opened), and when opened its options marked right, wrong or plain, and the concept.
FocusScope {
    id: card

    required property var info
    property bool expanded: false
    signal toggled()

    readonly property color tone: info.isCorrect ? AppTheme.success : AppTheme.error

    implicitHeight: column.implicitHeight + 28
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: info.title + (info.isCorrect ? ", correct" : ", wrong") + (expanded ? ", expanded" : ", collapsed")
    Keys.onReturnPressed: card.toggled()
    Keys.onEnterPressed: card.toggled()
    Keys.onSpacePressed: card.toggled()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.surface
        border.width: card.activeFocus ? 2 : 1
        border.color: card.activeFocus ? AppTheme.focusRing : AppTheme.alpha(card.tone, 0.3)
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: AppTheme.text
        opacity: tap.pressed ? 0.06 : hover.hovered ? 0.03 : 0
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { id: tap; onTapped: card.toggled() }

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, 28)
            Rectangle {
                id: mark
                width: 28
                height: 28
                radius: 14
                color: Qt.tint(AppTheme.surface, AppTheme.alpha(card.tone, 0.14))
                AppIcon {
                    anchors.centerIn: parent
                    iconName: card.info.isCorrect ? "check" : "close"
                    iconStyle: "round"
                    size: 18
                    color: card.tone
                }
            }
            AppText {
                id: title
                objectName: "questionTitle"
                anchors.left: mark.right
                anchors.leftMargin: 10
                anchors.right: chevrons.left
                anchors.rightMargin: 8
                text: card.info.title
                font: AppTheme.bodyMedium
                maximumLineCount: card.expanded ? 100000 : 2
                elide: Text.ElideRight
            }
            Item {
                id: chevrons
                anchors.right: parent.right
                width: 24
                height: 24
                AppIcon { iconName: "expand_more"; iconStyle: "round"; color: AppTheme.textSecondary; opacity: card.expanded ? 0 : 1; Behavior on opacity { NumberAnimation { duration: 150 } } }
                AppIcon { iconName: "expand_less"; iconStyle: "round"; color: AppTheme.textSecondary; opacity: card.expanded ? 1 : 0; Behavior on opacity { NumberAnimation { duration: 150 } } }
            }
        }
        Item {
            id: details
            width: parent.width
            clip: true
            height: card.expanded ? detailColumn.implicitHeight : 0
            Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Column {
                id: detailColumn
                width: parent.width
                spacing: 8
                Repeater {
                    model: card.expanded ? card.info.options : []
                    Rectangle {
                        required property var modelData
                        readonly property color lineColor: modelData.look === 0 ? AppTheme.success
                                                         : modelData.look === 2 ? AppTheme.error : AppTheme.lineGrey
                        objectName: "optionRow"
                        width: detailColumn.width
                        height: optionText.implicitHeight + 20
                        radius: 10
                        color: modelData.look === 1 ? AppTheme.container : Qt.tint(AppTheme.surface, AppTheme.alpha(lineColor, 0.10))
                        border.color: lineColor
                        border.width: modelData.look === 1 ? 1 : 1.5
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.text + (modelData.check ? ", right answer" : "") + (modelData.cross ? ", your answer, wrong" : "")
                        AppText {
                            id: optionText
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 24 - icons.width
                            text: modelData.text
                            Accessible.ignored: true
                        }
                        Row {
                            id: icons
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            AppIcon { visible: modelData.check; iconName: "check_circle"; iconStyle: "round"; size: 20; color: AppTheme.success }
                            AppIcon { visible: modelData.cross; iconName: "cancel"; iconStyle: "round"; size: 20; color: AppTheme.error }
                        }
                    }
                }
                AppText {
                    visible: card.info.concept !== ""
                    text: card.info.concept
                    color: AppTheme.textSecondary
                    font: AppTheme.bodySmall
                }
            }
        }
    }
}
