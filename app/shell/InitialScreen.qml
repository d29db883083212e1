import QtQuick
import QtQuick.Shapes
import Kestrova.Core
import Kestrova

// The splash of the session gate, shown for as long as the gate takes.
ScreenPage {
    id: page
    objectName: "initialScreen"
    title: "Kestrova"

    InitialScreenController { id: controller }
    // The gate reads the store once the splash is on screen, so reading it (the secure store's
    // libraries, a D-Bus round trip) never holds up the first frame.
    Connections {
        id: firstFrame
        target: page.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            controller.start()
        }
    }

    background: BrandGradient {}

    Column {
        anchors.centerIn: parent
        spacing: 16

        // The round trending_up icon, drawn from its path (assets/icons/round/trending_up.svg) as
        // a shape like the gradient: the splash needs no image plugins before its first frame.
        Shape {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            antialiasing: true
            Accessible.ignored: true
            ShapePath {
                fillColor: AppTheme.onBrand
                strokeWidth: -1
                scale: Qt.size(3, 3) // the path's 24 px grid at 72 px
                PathSvg {
                    path: "m16.85 6.85 1.44 1.44-4.88 4.88-3.29-3.29a.996.996 0 0 0-1.41 0l-6 6.01a.996.996 0 1 0 1.41 1.41L9.41 12l3.29 3.29c.39.39 1.02.39 1.41 0l5.59-5.58 1.44 1.44a.5.5 0 0 0 .85-.35V6.5a.48.48 0 0 0-.49-.5h-4.29a.5.5 0 0 0-.36.85z"
                }
            }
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
