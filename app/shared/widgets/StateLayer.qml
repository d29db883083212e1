import QtQuick
import Kestrova.Core
import Kestrova

// The light wash over a control under the pointer (8 %) and while pressed (16 %), with the
// pointing hand. Put it in the control's background, filling it; the tone is the colour of
// the control's content (white on brand buttons).
Rectangle {
    property bool hovered: false
    property bool pressed: false
    property bool clickable: true
    property color tone: AppTheme.text

    anchors.fill: parent
    color: !clickable ? "transparent"
         : pressed ? AppTheme.alpha(tone, 0.16)
         : hovered ? AppTheme.alpha(tone, 0.08) : "transparent"

    HoverHandler {
        cursorShape: parent.clickable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
