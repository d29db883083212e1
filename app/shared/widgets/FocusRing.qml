import QtQuick
import Kestrova.Core
import Kestrova

// Where keyboard focus is: a 2 px ring in the focus colour a few pixels outside the control,
// so it shows against whatever surrounds the control (a white ring on a white card did not).
// Put it in the control's background, filling it; set shown to the control's visualFocus.
Rectangle {
    property bool shown: false
    property real gap: 3
    // The radius of the control's own shape; the ring follows it at its distance.
    property real controlRadius: 10

    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius > 0 ? controlRadius + gap + border.width : 0
    color: "transparent"
    border.width: 2
    border.color: AppTheme.focusRing
    visible: shown
}
