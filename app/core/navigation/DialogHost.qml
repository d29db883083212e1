import QtQuick
import QtQuick.Templates as T
import Kestrova.Core
import Kestrova

// Draws the current dialog of the root view: a centred dialog on wide windows, a bottom sheet
// on narrow ones. Escape and a click outside dismiss it (no answer); Enter takes its default.
// Keyboard focus goes back where it was when it closes.
Item {
    id: host
    required property Dialogs dialogs
    readonly property bool wide: AppTheme.isWide(width)
    readonly property var request: dialogs.request

    property Item focusBefore: null
    // Made when the first dialog is asked for: most sessions never show one.
    property T.Popup popup: null
    // Set while the popup closes because an answer was given, so closing is not a dismissal.
    property bool answering: false

    function give(value) {
        answering = true
        if (popup)
            popup.close()
        host.dialogs.answer(value)
        answering = false
    }

    function openPopup() {
        if (!popup)
            popup = popupComponent.createObject(host)
        host.focusBefore = host.Window.activeFocusItem
        popup.open()
    }

    Connections {
        target: host.dialogs
        function onCurrentChanged() {
            if (host.dialogs.showing && !(host.popup && host.popup.opened)) {
                host.openPopup()
            } else if (!host.dialogs.showing && host.popup && host.popup.opened) {
                host.answering = true
                host.popup.close()
                host.answering = false
            }
        }
    }

    // Unstyled Templates with the Basic style's sizes: the root view loads no Controls style.
    Component {
        id: popupComponent
        T.Popup {
            objectName: "dialog"
            parent: T.Overlay.overlay
            implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                    contentWidth + leftPadding + rightPadding)
            implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                     contentHeight + topPadding + bottomPadding)
            modal: true
            focus: true
            closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
            width: host.wide ? Math.min(400, host.width - 48) : host.width
            x: host.wide ? (host.width - width) / 2 : 0
            // From the implicit height: the popup clips its height to the room below y, so a y taken
            // from the height would keep a sheet whose content grew after opening cut short.
            y: host.wide ? (host.height - implicitHeight) / 2 : host.height - implicitHeight
            padding: 24
            bottomPadding: host.wide ? 16 : 24

            onClosed: {
                if (!host.answering && host.dialogs.showing)
                    host.dialogs.dismiss()
                if (host.focusBefore)
                    host.focusBefore.forceActiveFocus()
                host.focusBefore = null
                // A request that queued behind this one shows next.
                if (host.dialogs.showing)
                    Qt.callLater(function() { if (host.dialogs.showing && !host.popup.opened) host.openPopup() })
            }

            T.Overlay.modal: Rectangle { color: AppTheme.alpha(AppTheme.ink, 0.45) }

            background: Rectangle {
                color: AppTheme.surface
                radius: 16
                // A sheet's lower corners meet the window edge.
                Rectangle {
                    visible: !host.wide
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: parent.radius
                    color: parent.color
                }
            }

            // Laid out with plain bindings: positioners inside the popup were not laid out again when
            // it opened (zero height, buttons on top of each other).
            contentItem: FocusScope {
                implicitHeight: actions.y + actions.height
                focus: true
                Keys.onReturnPressed: host.give(host.request.enterConfirms)
                Keys.onEnterPressed: host.give(host.request.enterConfirms)

                Accessible.role: Accessible.Dialog
                Accessible.name: host.request.title

                // A request with a content view of its own may leave out the title and the actions.
                AppText {
                    id: titleText
                    objectName: "dialogTitle"
                    width: parent.width
                    visible: text !== ""
                    text: host.request.title
                    font: AppTheme.titleLarge
                }
                AppText {
                    id: bodyText
                    objectName: "dialogText"
                    y: titleText.visible ? titleText.height + 16 : 0
                    width: parent.width
                    visible: text !== ""
                    text: host.request.text
                    color: AppTheme.textSecondary
                }
                Loader {
                    id: extra
                    y: bodyText.text !== "" ? bodyText.y + bodyText.height + 16 : bodyText.y
                    width: parent.width
                    height: active && item ? item.implicitHeight : 0
                    active: host.request.contentView.toString() !== ""
                    visible: active
                    source: host.request.contentView
                    onLoaded: item.model = Qt.binding(function() { return host.request.contentModel })
                }
                Item {
                    id: actions
                    readonly property bool shown: host.request.confirmText !== "" || host.request.cancelText !== ""
                    y: extra.y + extra.height + (shown ? 16 : 0)
                    width: parent.width
                    height: shown ? confirmAction.implicitHeight : 0
                    visible: shown
                    DialogAction {
                        id: cancelAction
                        objectName: "dialogCancel"
                        visible: host.request.cancelText !== ""
                        x: confirmAction.x - width - 8
                        text: host.request.cancelText
                        onClicked: host.give(false)
                    }
                    DialogAction {
                        id: confirmAction
                        objectName: "dialogConfirm"
                        focus: true
                        x: parent.width - width
                        text: host.request.confirmText
                        tone: host.request.destructive ? AppTheme.errorText : AppTheme.accent
                        onClicked: host.give(true)
                    }
                }
            }
        }
    }

    // A flat text button of the dialog's action row.
    component DialogAction: T.Button {
        id: action
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                 implicitContentHeight + topPadding + bottomPadding)
        padding: 6
        horizontalPadding: padding + 2
        spacing: 6
        property color tone: AppTheme.textSecondary
        flat: true
        font: AppTheme.labelLarge
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onSpacePressed: clicked()
        contentItem: AppText {
            text: action.text
            font: action.font
            color: action.tone
            Accessible.ignored: true
        }
        background: Rectangle {
            radius: 8
            color: "transparent"
            StateLayer {
                radius: parent.radius
                tone: action.tone
                hovered: action.hovered
                pressed: action.down
            }
            FocusRing { shown: action.visualFocus; controlRadius: parent.radius }
        }
    }
}
