import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Kestrova.Core
import Kestrova

// The splash of the session gate, shown for as long as the gate takes.
ScreenPage {
    id: page
    objectName: "initialScreen"
    title: "Kestrova"

    InitialScreenController { id: controller }
    Component.onCompleted: controller.start()

    // The brand gradient, diagonal from top left to bottom right.
    background: Shape {
        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x1: 0; y1: 0
                x2: page.width; y2: page.height
                GradientStop { position: 0.0; color: AppTheme.gradientStart }
                GradientStop { position: 0.5; color: AppTheme.brand }
                GradientStop { position: 1.0; color: AppTheme.gradientEnd }
            }
            startX: 0; startY: 0
            PathLine { x: page.width; y: 0 }
            PathLine { x: page.width; y: page.height }
            PathLine { x: 0; y: page.height }
            PathLine { x: 0; y: 0 }
        }
    }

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
