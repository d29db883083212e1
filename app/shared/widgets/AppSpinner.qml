import QtQuick
import QtQuick.Shapes
import Kestrova.Core
import Kestrova

// A small circular progress spinner (a rotating three-quarter arc), drawn with Shapes so the
// software renderer shows it too.
Item {
    id: spinner
    property int size: 20
    property color color: AppTheme.accent
    property real lineWidth: Math.max(2, size / 10)

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    Shape {
        id: arc
        anchors.fill: parent
        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.lineWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: spinner.size / 2
                centerY: spinner.size / 2
                radiusX: (spinner.size - spinner.lineWidth) / 2
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 270
            }
        }
        RotationAnimator on rotation {
            from: 0; to: 360
            duration: 900
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
