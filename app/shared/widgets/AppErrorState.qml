import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// What a screen shows when a load failed: the failure's text under a fixed title, and a
// "Try Again" button that asks the screen to load again.
Item {
    id: state

    // The failure's text; every "Exception: " in it is removed before it shows.
    property string message

    signal retry()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(state.width - 48, 420)
        spacing: 12

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 24
            color: Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.errorText, 0.08))
            AppIcon {
                anchors.centerIn: parent
                iconName: "cloud_off"
                iconStyle: "outlined"
                size: 44
                color: AppTheme.alpha(AppTheme.errorText, 0.7)
            }
        }
        AppText {
            objectName: "errorTitle"
            width: parent.width
            text: "Something went wrong"
            horizontalAlignment: Text.AlignHCenter
            font: AppTheme.titleMedium
        }
        AppText {
            objectName: "errorMessage"
            width: parent.width
            text: AppFormat.errorText(state.message)
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.textSecondary
        }
        Item { width: 1; height: 4 }
        Button {
            id: retryButton
            objectName: "errorRetryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Try Again"
            leftPadding: 20; rightPadding: 20; topPadding: 12; bottomPadding: 12
            hoverEnabled: true
            focusPolicy: Qt.StrongFocus
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: state.retry()

            contentItem: Row {
                spacing: 8
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    iconName: "refresh"
                    iconStyle: "round"
                    size: 18
                    color: AppTheme.errorText
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retryButton.text
                    font: AppTheme.button
                    color: AppTheme.errorText
                    wrapMode: Text.NoWrap
                    Accessible.ignored: true
                }
            }
            background: Rectangle {
                radius: 10
                color: "transparent"
                border.width: 1.5
                border.color: AppTheme.errorText
                StateLayer {
                    radius: parent.radius
                    tone: AppTheme.errorText
                    hovered: retryButton.hovered
                    pressed: retryButton.down
                }
                FocusRing { shown: retryButton.visualFocus; controlRadius: parent.radius }
            }
        }
    }
}
