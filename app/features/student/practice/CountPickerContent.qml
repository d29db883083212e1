import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The body of the question-count picker (a dialog on wide windows, a bottom sheet on narrow
// ones): the class, its pool, a chip per offered count and "Start Practice".
Column {
    id: picker

    // The PracticeCountPicker, set by the dialog host.
    property PracticeCountPicker model
    readonly property bool sheet: !AppTheme.isWide(Window.width)
    // The accent for text, lighter on the dark theme's surface.
    readonly property color accentInk: !model ? AppTheme.brand
        : AppTheme.dark ? Qt.tint(model.accent, AppTheme.alpha(AppTheme.onBrand, 0.55)) : model.accent

    spacing: 12
    Accessible.role: Accessible.Dialog
    Accessible.name: model ? model.heading : ""

    GrabHandle {
        objectName: "pickerGrabHandle"
        visible: picker.sheet
        anchors.horizontalCenter: parent.horizontalCenter
    }
    AppText {
        objectName: "pickerHeading"
        width: parent.width
        text: picker.model ? picker.model.heading : ""
        font: AppTheme.titleLarge
        Accessible.role: Accessible.Heading
    }
    AppText {
        objectName: "pickerPool"
        width: parent.width
        text: picker.model ? picker.model.poolText : ""
        color: AppTheme.textSecondary
    }
    AppText {
        width: parent.width
        text: "How many questions?"
        font: AppTheme.titleSmall
    }
    Row {
        objectName: "pickerChips"
        spacing: 8
        // Never more than three counts.
        Repeater {
            model: picker.model ? picker.model.offeredCounts : []
            AbstractButton {
                id: chip
                required property int index
                required property int modelData
                readonly property bool selected: picker.model && picker.model.selectedCount === modelData
                objectName: "countChip" + modelData
                text: modelData
                focusPolicy: Qt.StrongFocus
                padding: 16
                topPadding: 8
                bottomPadding: 8
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.name: modelData + " questions"
                Keys.onSpacePressed: clicked()
                onClicked: picker.model.select(modelData)
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                contentItem: AppText {
                    text: chip.text
                    font: AppTheme.font(14, chip.selected ? Font.DemiBold : Font.Medium)
                    color: chip.selected ? picker.accentInk : AppTheme.dark ? AppTheme.text : AppTheme.darkGrey
                    wrapMode: Text.NoWrap
                    horizontalAlignment: Text.AlignHCenter
                    Accessible.ignored: true
                }
                background: Rectangle {
                    radius: 8
                    color: chip.selected ? Qt.tint(AppTheme.surface, AppTheme.alpha(picker.model.accent, 0.14))
                         : chip.hovered ? AppTheme.alpha(AppTheme.darkGrey, 0.06) : AppTheme.surface
                    border.width: chip.visualFocus ? 2 : 1
                    border.color: chip.visualFocus || chip.selected ? picker.accentInk : AppTheme.dark ? AppTheme.alpha(AppTheme.text, 0.3) : AppTheme.lineGrey
                }
            }
        }
    }
    Item { width: 1; height: 4 }
    Button {
        id: startButton
        objectName: "startPracticeButton"
        width: parent.width
        implicitHeight: 50
        text: "Start Practice"
        focusPolicy: Qt.StrongFocus
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: if (picker.model) picker.model.start()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        contentItem: AppText {
            text: startButton.text
            font: AppTheme.button
            color: AppTheme.onBrand
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            radius: 10
            color: picker.model ? (startButton.down ? Qt.darker(picker.model.accent, 1.15)
                                 : startButton.hovered ? Qt.darker(picker.model.accent, 1.07) : picker.model.accent)
                                : AppTheme.brand
            border.width: startButton.visualFocus ? 2 : 0
            border.color: AppTheme.alpha(AppTheme.onBrand, 0.8)
        }
    }
}
