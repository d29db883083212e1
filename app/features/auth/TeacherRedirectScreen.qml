import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// Teachers are sent to the web portal: its host on a pill that copies the full address, and
// "Log out", which asks nothing.
ScreenPage {
    id: page
    objectName: "TeacherRedirectScreen"
    title: "Use the Web App"

    TeacherRedirectController {
        id: controller
        routeId: page.routeId
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: Math.min(scroller.width - 48, 420)
            x: (scroller.width - width) / 2
            y: Math.max(24, (scroller.height - implicitHeight) / 2)
            spacing: 16

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80
                height: 80
                radius: 20
                color: Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.accent, 0.10))
                AppIcon {
                    anchors.centerIn: parent
                    iconName: "laptop_mac"
                    iconStyle: "round"
                    size: 40
                    color: AppTheme.accent
                }
            }
            AppText {
                objectName: "teacherTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Use the Web App"
                font: AppTheme.headlineMedium
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Teacher accounts are managed through the Kestrova web portal. This app is for students only."
                color: AppTheme.textSecondary
                font: AppTheme.bodyLarge
            }

            Item { width: 1; height: 4 }

            AbstractButton {
                id: pill
                objectName: "portalPill"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: pillRow.implicitWidth + 40
                implicitHeight: 48
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: "Copy the web portal address " + controller.portalHost
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: controller.copyPortalAddress()

                background: Rectangle {
                    radius: height / 2
                    color: AppTheme.brand
                    border.width: AppTheme.dark ? 1 : 0
                    border.color: AppTheme.accent
                    StateLayer {
                        radius: parent.radius
                        tone: AppTheme.onBrand
                        hovered: pill.hovered
                        pressed: pill.down
                    }
                    FocusRing { shown: pill.visualFocus; controlRadius: parent.radius }
                }
                contentItem: Item {
                    Row {
                        id: pillRow
                        anchors.centerIn: parent
                        spacing: 10
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "language"
                            iconStyle: "round"
                            size: 20
                            color: AppTheme.onBrand
                        }
                        AppText {
                            objectName: "portalHost"
                            anchors.verticalCenter: parent.verticalCenter
                            text: controller.portalHost
                            color: AppTheme.onBrand
                            font: AppTheme.labelLarge
                            wrapMode: Text.NoWrap
                            Accessible.ignored: true
                        }
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "content_copy"
                            iconStyle: "round"
                            size: 18
                            color: AppTheme.onBrand
                        }
                    }
                }
            }

            AbstractButton {
                id: logoutButton
                objectName: "teacherLogoutButton"
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: logoutRow.implicitWidth + 32
                implicitHeight: 44
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: "Log out"
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: controller.logout()

                background: Rectangle {
                    radius: 10
                    color: "transparent"
                    StateLayer {
                        radius: parent.radius
                        tone: AppTheme.textSecondary
                        hovered: logoutButton.hovered
                        pressed: logoutButton.down
                    }
                    FocusRing { shown: logoutButton.visualFocus; controlRadius: parent.radius }
                }
                contentItem: Item {
                    Row {
                        id: logoutRow
                        anchors.centerIn: parent
                        spacing: 8
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            iconName: "logout"
                            size: 18
                            color: AppTheme.textSecondary
                        }
                        AppText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Log out"
                            color: AppTheme.textSecondary
                            font: AppTheme.font(14, Font.DemiBold)
                            wrapMode: Text.NoWrap
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }
    }
}
