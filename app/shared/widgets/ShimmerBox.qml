import QtQuick
import Kestrova.Core
import Kestrova

// One opaque shape inside an AppShimmer: the placeholder grey with the shimmer's band
// crossing it where the band is.
Rectangle {
    id: box

    property Item shimmer: null
    readonly property color base: AppTheme.placeholderBase
    readonly property color highlight: AppTheme.placeholderHighlight
    // Band centre and half width as fractions of this box's width.
    readonly property real bandAt: shimmer && width > 0
        ? (shimmer.bandCentre - mapToItem(shimmer, 0, 0).x) / width : -1
    readonly property real bandHalf: shimmer && width > 0 ? shimmer.bandWidth / 2 / width : 0

    function clamp01(x) { return Math.max(0, Math.min(1, x)) }
    function colourAt(position) {
        const distance = Math.abs(position - bandAt)
        if (bandHalf <= 0 || distance >= bandHalf)
            return base
        const k = 1 - distance / bandHalf
        return Qt.rgba(base.r + (highlight.r - base.r) * k, base.g + (highlight.g - base.g) * k,
                       base.b + (highlight.b - base.b) * k, 1)
    }

    color: base
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: box.colourAt(0) }
        GradientStop { position: box.clamp01(box.bandAt - box.bandHalf); color: box.colourAt(box.clamp01(box.bandAt - box.bandHalf)) }
        GradientStop { position: box.clamp01(box.bandAt); color: box.colourAt(box.clamp01(box.bandAt)) }
        GradientStop { position: box.clamp01(box.bandAt + box.bandHalf); color: box.colourAt(box.clamp01(box.bandAt + box.bandHalf)) }
        GradientStop { position: 1; color: box.colourAt(1) }
    }

    Component.onCompleted: {
        let p = parent
        while (p && !p.isShimmer)
            p = p.parent
        shimmer = p
    }
}
