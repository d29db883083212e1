import QtQuick
import Kestrova.Core
import Kestrova

// A small circular progress spinner: a three-quarter arc turning once every 900 ms.
Item {
    id: spinner
    property int size: 20
    property color color: AppTheme.accent
    property real lineWidth: Math.max(2, size / 10)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    SpinnerArc {
        id: arc
        width: spinner.size
        height: spinner.size
        anchors.centerIn: parent
        color: spinner.color
        lineWidth: spinner.lineWidth
        RotationAnimator on rotation {
            from: 0; to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
