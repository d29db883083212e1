import QtQuick
import QtQuick.Shapes
import Kestrova.Core
import Kestrova

// The brand gradient, diagonal from top left to bottom right over the item's whole area.
Shape {
    id: shape
    ShapePath {
        strokeWidth: -1
        fillGradient: LinearGradient {
            x1: 0; y1: 0
            x2: shape.width; y2: shape.height
            GradientStop { position: 0.0; color: AppTheme.gradientStart }
            GradientStop { position: 0.5; color: AppTheme.brand }
            GradientStop { position: 1.0; color: AppTheme.gradientEnd }
        }
        startX: 0; startY: 0
        PathLine { x: shape.width; y: 0 }
        PathLine { x: shape.width; y: shape.height }
        PathLine { x: 0; y: shape.height }
        PathLine { x: 0; y: 0 }
    }
}
