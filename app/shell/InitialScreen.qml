import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The splash of the session gate, shown for as long as the gate takes.
ScreenPage {
    id: page
    objectName: "initialScreen"
    title: "Kestrova"

    InitialScreenController { id: controller }
    Component.onCompleted: controller.start()

    background: BrandGradient {}

    Column {
        anchors.centerIn: parent
        spacing: 16

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            iconName: "trending_up"
            iconStyle: "round"
            size: 72
            color: AppTheme.onBrand
        }
        AppText {
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Kestrova"
            color: AppTheme.onBrand
            font: AppTheme.headlineLarge
        }
        AppSpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 28
            color: AppTheme.onBrand
        }
    }
}
