import QtQuick
import Kestrova.Core
import Kestrova

// A bar with rounded ends on a light grey track, filled to `fill` (0 to 1) in `color`.
Item {
    id: bar

    property real fill
    property color color

    implicitHeight: 8
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: AppTheme.dark ? AppTheme.alpha(AppTheme.text, 0.14) : AppTheme.lightGrey
    }
    Rectangle {
        objectName: "barFill"
        width: parent.width * Math.max(0, Math.min(1, bar.fill))
        height: parent.height
        radius: height / 2
        color: bar.color
        visible: width > 0
    }
}
