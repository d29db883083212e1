import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// Sign-in with e-mail and password. Wide windows: the brand gradient fills the window and a
// 420-wide card sits in the centre. Narrow: a gradient band over the top 28 %, and the card
// below a 10 % spacer in a scrolling column. One card serves both, so typed text survives a
// resize across the width classes.
ScreenPage {
    id: page
    objectName: "LoginScreen"
    title: "Sign in"

    readonly property bool wide: AppTheme.isWide(width)

    LoginController {
        id: controller
        routeId: page.routeId
    }

    background: Rectangle {
        color: AppTheme.background
        BrandGradient {
            objectName: "loginGradient"
            width: parent.width
            height: page.wide ? parent.height : parent.height * 0.28
        }
    }

    // Entrance: a fade with a short slide up, started after `delay` ms.
    component Reveal: SequentialAnimation {
        property int delay: 0
        property int span: 250
        PauseAnimation { duration: delay }
        NumberAnimation { from: 0; to: 1; duration: span; easing.type: Easing.OutCubic }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, card.y + card.height + 24)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Rectangle {
            id: card
            objectName: "loginCard"
            property real reveal: 0
            Reveal on reveal { span: 300 }

            width: page.wide ? 420 : scroller.width - 48
            height: form.implicitHeight + 64
            x: (scroller.width - width) / 2
            y: page.wide ? Math.max(24, (scroller.height - height) / 2) : scroller.height * 0.10
            radius: 14
            color: AppTheme.surface
            // Only the narrow layout's card has an entrance of its own.
            opacity: page.wide ? 1 : reveal
            transform: Translate { y: page.wide ? 0 : (1 - card.reveal) * card.height * 0.04 }

            Column {
                id: form
                anchors.fill: parent
                anchors.margins: 32
                spacing: 16

                // Header.
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 64
                    radius: 16
                    // A pale wash of the brand on the card (a dark one on the dark card).
                    color: Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.accent, 0.10))
                    AppIcon {
                        anchors.centerIn: parent
                        iconName: "trending_up"
                        iconStyle: "round"
                        size: 34
                        color: AppTheme.accent
                    }
                }
                Column {
                    width: parent.width
                    spacing: 4
                    AppText {
                        objectName: "loginTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Kestrova"
                        font: AppTheme.headlineMedium
                    }
                    AppText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Sign in to continue"
                        color: AppTheme.textSecondary
                    }
                }

                // Shown when the gate or a reset could not reach the OS secure store.
                Rectangle {
                    objectName: "storeUnavailableNotice"
                    visible: controller.storeUnavailable
                    width: parent.width
                    height: visible ? storeText.implicitHeight + 24 : 0
                    radius: 10
                    color: AppTheme.alpha(AppTheme.error, 0.08)
                    border.color: AppTheme.alpha(AppTheme.error, 0.4)
                    AppText {
                        id: storeText
                        anchors.fill: parent
                        anchors.margins: 12
                        color: AppTheme.errorText
                        font: AppTheme.bodySmall
                        text: "This computer's secure password store is not available, so Kestrova cannot keep you signed in."
                    }
                }

                Item { width: 1; height: 4 }

                AuthField {
                    id: emailField
                    objectName: "emailField"
                    property real reveal: 0
                    Reveal on reveal { delay: 0 }
                    opacity: reveal
                    transform: Translate { y: (1 - emailField.reveal) * emailField.height * 0.03 }

                    width: parent.width
                    placeholder: "Email"
                    iconName: "email"
                    inputHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    errorText: controller.emailError
                    input.focus: true
                    input.KeyNavigation.tab: passwordField.input
                    onTextChanged: controller.email = text
                    onAccepted: passwordField.input.forceActiveFocus()
                }

                AuthField {
                    id: passwordField
                    objectName: "passwordField"
                    property real reveal: 0
                    Reveal on reveal { delay: 80 }
                    opacity: reveal
                    transform: Translate { y: (1 - passwordField.reveal) * passwordField.height * 0.03 }

                    width: parent.width
                    placeholder: "Password"
                    iconName: "lock"
                    secret: true
                    revealed: !controller.obscurePassword
                    errorText: controller.passwordError
                    input.KeyNavigation.tab: passwordField.revealButton
                    input.KeyNavigation.backtab: emailField.input
                    revealButton.KeyNavigation.tab: signInButton
                    revealButton.KeyNavigation.backtab: passwordField.input
                    onTextChanged: controller.password = text
                    onToggleReveal: controller.obscurePassword = !controller.obscurePassword
                    onAccepted: controller.login()
                }

                PrimaryButton {
                    id: signInButton
                    objectName: "signInButton"
                    property real reveal: 0
                    Reveal on reveal { delay: 160 }
                    opacity: reveal
                    transform: Translate { y: (1 - signInButton.reveal) * signInButton.height * 0.03 }

                    width: parent.width
                    text: "Sign In"
                    busy: controller.busy
                    KeyNavigation.backtab: passwordField.revealButton
                    KeyNavigation.tab: emailField.input
                    onClicked: controller.login()
                }

                // A refused sign-in leaves the student in the password field, ready to retype.
                Connections {
                    target: controller
                    function onBusyChanged() {
                        if (!controller.busy)
                            passwordField.input.forceActiveFocus()
                    }
                }
            }
        }
    }
}
