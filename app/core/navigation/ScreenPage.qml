import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The root of every screen the navigator shows.
Page {
    // Set by the route stack.
    property int routeId: 0
    property string screenName
    property var arguments: ({})

    background: Rectangle { color: AppTheme.background }
    Accessible.role: Accessible.Pane
    Accessible.name: title || screenName
}
