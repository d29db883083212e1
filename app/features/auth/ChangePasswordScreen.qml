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
            ToolButton {
                objectName: "backButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 48
                height: 48
                Accessible.name: "Back"
                background: Item {}
                contentItem: AppIcon {
                    iconName: "arrow_back"
                    size: 24
                    color: AppTheme.text
                }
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
                input.KeyNavigation.tab: newField.input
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
                input.KeyNavigation.tab: confirmField.input
                input.KeyNavigation.backtab: currentField.input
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
                input.KeyNavigation.tab: submitButton
                input.KeyNavigation.backtab: newField.input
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
                        color: AppTheme.error
                    }
                    AppText {
                        objectName: "changePasswordErrorText"
                        width: errorRow.width - 30
                        text: controller.error
                        color: AppTheme.error
                    }
                }
            }

            PrimaryButton {
                id: submitButton
                objectName: "changePasswordButton"
                width: parent.width
                text: "Change Password"
                busy: controller.busy
                KeyNavigation.backtab: confirmField.input
                KeyNavigation.tab: currentField.input
                onClicked: controller.submit()
            }
        }
    }
}
