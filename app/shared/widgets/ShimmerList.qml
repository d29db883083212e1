import QtQuick
import Kestrova.Core
import Kestrova

// Card placeholders for a loading list. It does not scroll and takes only the height its
// cards need, so it fits inside any scrolling or fixed area.
Column {
    id: list

    property int count: ShimmerLayout.listCount

    padding: ShimmerLayout.margin
    spacing: 12
    Accessible.role: Accessible.Animation
    Accessible.name: "Loading"

    Repeater {
        model: list.count
        ShimmerCard {
            width: list.width - 2 * list.padding
        }
    }
}
