import QtQuick
import Kestrova.Core
import Kestrova

// A blurred drop shadow behind a rounded box, made of stacked faint rounded rectangles
// (plain items, so every renderer draws it). Fill the box it belongs to with it.
Item {
    id: shadow

    property real radius: 14
    property real offsetY: 2
    property real blur: 8
    // Opacity of black where the shadow is darkest.
    property real strength: 0.05
    property int layers: 6

    Repeater {
        model: shadow.layers
        Rectangle {
            // Spreads from half the blur inside the box to half the blur outside it, so the
            // edge sits at about half strength, as in a Gaussian blur.
            readonly property real spread: shadow.blur * ((index + 0.5) / shadow.layers - 0.5)
            x: -spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: Math.max(0, shadow.radius + spread)
            color: Qt.rgba(0, 0, 0, shadow.strength / shadow.layers)
        }
    }
}
