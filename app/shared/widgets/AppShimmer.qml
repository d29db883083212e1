import QtQuick
import Kestrova.Core
import Kestrova

// Draws its ShimmerBox shapes in the placeholder grey with a lighter band sweeping across them
// from left to right once per period, endlessly, and only while it is visible. The band is
// drawn into each shape's own gradient, so it shows on the shapes alone and needs no shader.
Item {
    id: shimmer

    default property alias content: holder.data
    // Marks this item for the shapes inside it.
    readonly property bool isShimmer: true
    readonly property real bandWidth: Math.max(120, width * 0.35)
    // 0 … 1 through one sweep; the band's centre moves from left of the item to right of it.
    property real phase: 0
    readonly property real bandCentre: -bandWidth / 2 + phase * (width + bandWidth)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    Item {
        id: holder
        anchors.fill: parent
    }

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: Motion.shimmerPeriodMs
        loops: Animation.Infinite
        running: shimmer.visible
    }
}
