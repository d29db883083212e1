import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The raised brand button; while busy it is disabled and shows a small white spinner instead of
// its label (assistive technology hears it busy and disabled, see ControlAccessible).
Button {
    id: button
    property bool busy: false

    enabled: !busy
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    implicitHeight: 50
    leftPadding: 20
    rightPadding: 20
    topPadding: 14
    bottomPadding: 14
    font: AppTheme.button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        implicitHeight: 22
        AppText {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            font: button.font
            color: AppTheme.onBrand
            Accessible.ignored: true
        }
        AppSpinner {
            objectName: button.objectName + "Spinner"
            anchors.centerIn: parent
            visible: button.busy
            size: 20
            color: AppTheme.onBrand
            Accessible.ignored: true
        }
    }
    background: Rectangle {
        radius: 10
        color: button.busy ? AppTheme.alpha(AppTheme.brand, 0.7) : AppTheme.brand
        // The brand fill hardly parts from a dark card: an edge in the lighter brand tone there.
        border.width: AppTheme.dark ? 1 : 0
        border.color: AppTheme.accent
        StateLayer {
            radius: parent.radius
            tone: AppTheme.onBrand
            clickable: button.enabled
            hovered: button.hovered
            pressed: button.down
        }
        FocusRing { shown: button.visualFocus; controlRadius: parent.radius }
    }
}
