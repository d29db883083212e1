import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// A filled text field of the auth screens: leading icon, an optional show/hide button for
// secrets, and the validation message under it.
Column {
    id: field
    property alias text: input.text
    property alias input: input
    // The show/hide button of a secret field (in the Tab order after the field).
    property alias revealButton: revealButton
    property string placeholder
    // Shown above the field, so a filled secret field still says what it holds.
    property string label
    readonly property string accessibleLabel: label !== "" ? label : placeholder
    property string iconName
    property bool secret: false
    property bool revealed: false
    property string errorText
    property int inputHints: Qt.ImhNone
    signal toggleReveal()
    signal accepted()

    spacing: 6

    AppText {
        visible: field.label !== ""
        width: field.width
        text: field.label
        color: AppTheme.textSecondary
        font: AppTheme.font(14, Font.Medium)
        Accessible.ignored: true
    }

    TextField {
        id: input
        objectName: field.objectName + "Input"
        width: field.width
        placeholderText: field.placeholder
        placeholderTextColor: AppTheme.hint
        color: AppTheme.text
        font: AppTheme.bodyMedium
        echoMode: field.secret && !field.revealed ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.inputHints | (field.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : 0)
        leftPadding: 48
        rightPadding: field.secret ? 48 : 16
        topPadding: 14
        bottomPadding: 14
        selectByMouse: true
        activeFocusOnTab: true
        Accessible.name: field.accessibleLabel
        Accessible.description: field.errorText
        onAccepted: field.accepted()

        // The field being typed in has the stronger, brand-coloured border in both themes.
        background: Rectangle {
            radius: 10
            color: AppTheme.fieldFill
            border.width: input.activeFocus ? 2 : 1
            border.color: field.errorText !== "" ? AppTheme.errorText
                        : input.activeFocus ? AppTheme.accent : AppTheme.fieldBorder
        }

        AppIcon {
            anchors.left: parent.left
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            iconName: field.iconName
            iconStyle: "outlined"
            size: 20
            color: AppTheme.hint
        }

        ToolButton {
            id: revealButton
            objectName: field.objectName + "Reveal"
            visible: field.secret
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: (field.revealed ? "Hide " : "Show ") + field.accessibleLabel
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            background: Item {
                StateLayer {
                    radius: width / 2
                    hovered: revealButton.hovered
                    pressed: revealButton.down
                }
                FocusRing { shown: revealButton.visualFocus; gap: 0; controlRadius: width / 2 }
            }
            contentItem: AppIcon {
                iconName: field.revealed ? "visibility_off" : "visibility"
                iconStyle: "outlined"
                size: 20
                color: AppTheme.hint
            }
            onClicked: field.toggleReveal()
        }
    }

    AppText {
        objectName: field.objectName + "Error"
        visible: field.errorText !== ""
        width: field.width
        leftPadding: 12
        text: field.errorText
        color: AppTheme.errorText
        font: AppTheme.font(12, Font.Normal)
    }
}
