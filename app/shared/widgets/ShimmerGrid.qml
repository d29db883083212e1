import QtQuick
import Kestrova.Core
import Kestrova

// Tile placeholders for a loading grid: two columns, tiles as wide as the whole window allows
// (not the parent), wrapping into rows.
Flow {
    id: grid

    readonly property real tileWidth: Math.max(0, ShimmerLayout.gridTileWidth(Window.width))

    padding: ShimmerLayout.margin
    spacing: ShimmerLayout.gap
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    Repeater {
        model: ShimmerLayout.gridTileCount
        AppShimmer {
            objectName: "shimmerTile" + index
            width: grid.tileWidth
            height: ShimmerLayout.gridTileHeight
            ShimmerBox {
                anchors.fill: parent
                radius: 14
            }
        }
    }
}
