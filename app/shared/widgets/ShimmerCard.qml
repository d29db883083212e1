import QtQuick
import Kestrova.Core
import Kestrova

// A loading placeholder of one card: title bar, subtitle bar and two short bars at the foot.
AppShimmer {
    id: card

    property real cardHeight: ShimmerLayout.cardHeight

    implicitHeight: cardHeight

    ShimmerBox {
        width: card.width
        height: card.cardHeight
        radius: 12

        ShimmerBox {
            id: titleBar
            x: 16; y: 16
            width: parent.width - 32
            height: 14
            radius: height / 2
        }
        ShimmerBox {
            x: 16
            anchors.top: titleBar.bottom
            anchors.topMargin: 10
            width: 160
            height: 12
            radius: height / 2
        }
        Row {
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            spacing: 12
            ShimmerBox { width: 70; height: 10; radius: height / 2 }
            ShimmerBox { width: 70; height: 10; radius: height / 2 }
        }
    }
}
