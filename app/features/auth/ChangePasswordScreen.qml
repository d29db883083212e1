import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// Current password and the new one twice; on success the screen closes and a green bar
// confirms over the screen below, on failure the red box above the button says why.
ScreenPage {
    id: page
    objectName: "ChangePasswordScreen"
    title: "Change Password"

    ChangePasswordController {
        id: controller
        routeId: page.routeId
    }

    header: ToolBar {
        objectName: "changePasswordAppBar"
        height: 56
        background: Rectangle { color: AppTheme.surface }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 4
            spacing: 4
            AppIconButton {
                objectName: "backButton"
                anchors.verticalCenter: parent.verticalCenter
                iconName: "arrow_back"
                iconStyle: "filled"
                tip: "Back"
                onClicked: controller.back()
            }
            AppText {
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
        contentHeight: form.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: form
            objectName: "changePasswordForm"
            x: 24
            y: 24
            width: scroller.width - 48
            spacing: 16
            opacity: 0
            NumberAnimation on opacity { from: 0; to: 1; duration: 200 }

            AppText {
                width: parent.width
                text: "Enter your current password and choose a new one."
                color: AppTheme.textSecondary
            }

            AuthField {
                id: currentField
                objectName: "currentPasswordField"
                width: parent.width
                label: "Current Password"
                iconName: "lock"
                secret: true
                revealed: controller.showCurrent
                errorText: controller.currentError
                input.focus: true
                input.KeyNavigation.tab: currentField.revealButton
                revealButton.KeyNavigation.tab: newField.input
                revealButton.KeyNavigation.backtab: currentField.input
                onTextChanged: controller.currentPassword = text
                onToggleReveal: controller.showCurrent = !controller.showCurrent
                onAccepted: newField.input.forceActiveFocus()
            }
            AuthField {
                id: newField
                objectName: "newPasswordField"
                width: parent.width
                label: "New Password"
                iconName: "lock_reset"
                secret: true
                revealed: controller.showNew
                errorText: controller.newError
                input.KeyNavigation.tab: newField.revealButton
                input.KeyNavigation.backtab: currentField.revealButton
                revealButton.KeyNavigation.tab: confirmField.input
                revealButton.KeyNavigation.backtab: newField.input
                onTextChanged: controller.newPassword = text
                onToggleReveal: controller.showNew = !controller.showNew
                onAccepted: confirmField.input.forceActiveFocus()
            }
            AuthField {
                id: confirmField
                objectName: "confirmPasswordField"
                width: parent.width
                label: "Confirm New Password"
                iconName: "check_circle"
                secret: true
                revealed: controller.showConfirm
                errorText: controller.confirmError
                input.KeyNavigation.tab: confirmField.revealButton
                input.KeyNavigation.backtab: newField.revealButton
                revealButton.KeyNavigation.tab: submitButton
                revealButton.KeyNavigation.backtab: confirmField.input
                onTextChanged: controller.confirmPassword = text
                onToggleReveal: controller.showConfirm = !controller.showConfirm
                onAccepted: controller.submit()
            }

            Rectangle {
                objectName: "changePasswordErrorBox"
                visible: controller.error !== ""
                width: parent.width
                height: errorRow.implicitHeight + 24
                radius: 10
                color: AppTheme.alpha(AppTheme.error, 0.08)
                border.width: 1
                border.color: AppTheme.alpha(AppTheme.error, 0.4)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: controller.error

                Row {
                    id: errorRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 10
                    AppIcon {
                        iconName: "error_outline"
                        size: 20
                        color: AppTheme.errorText
                    }
                    AppText {
                        objectName: "changePasswordErrorText"
                        width: errorRow.width - 30
                        text: controller.error
                        color: AppTheme.errorText
                    }
                }
            }

            PrimaryButton {
                id: submitButton
                objectName: "changePasswordButton"
                width: parent.width
                text: "Change Password"
                busy: controller.busy
                KeyNavigation.backtab: confirmField.revealButton
                KeyNavigation.tab: currentField.input
                onClicked: controller.submit()
            }
        }
    }
}
