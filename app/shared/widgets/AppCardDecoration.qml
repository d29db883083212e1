import QtQuick
import Kestrova.Core
import Kestrova

// The background of the app's cards: surface fill, rounded corners and a soft double shadow
// (a close one and a wide one). Use it as a card's background, filling the card.
Item {
    id: decoration

    property real radius: 14
    property color color: AppTheme.surface

    SoftShadow {
        anchors.fill: parent
        radius: decoration.radius
        offsetY: 1
        blur: 3
        strength: 0.06
        layers: 3
    }
    SoftShadow {
        anchors.fill: parent
        radius: decoration.radius
        offsetY: 4
        blur: 16
        strength: 0.06
        layers: 6
    }
    Rectangle {
        anchors.fill: parent
        radius: decoration.radius
        color: decoration.color
    }
}
