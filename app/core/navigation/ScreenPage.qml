import QtQuick
import QtQuick.Templates as T
import Kestrova.Core
import Kestrova

// The root of every screen the navigator shows. An unstyled Page (the sizes as the Basic style
// has them), so the splash loads no Controls style before its first frame.
T.Page {
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth,
                            implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))

    // Set by the route stack.
    property int routeId: 0
    property string screenName
    property var arguments: ({})

    background: Rectangle { color: AppTheme.background }
    Accessible.role: Accessible.Pane
    Accessible.name: title || screenName
}
