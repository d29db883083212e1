import QtQuick
import Kestrova.Core
import Kestrova

// Pull to refresh for a list: drag it down past its top (or roll the wheel up while it is at
// the top) far enough and let go. The indicator goes away at once: reloading keeps showing
// what is shown until the new data arrives.
Item {
    id: pull

    required property Flickable list
    // How far to pull before letting go reloads.
    property real threshold: 72
    // Wheel pulls gathered while the list sits at its top; it decays when the wheel rests.
    property real wheelPull: 0

    signal triggered()

    readonly property real dragPull: Math.max(0, -list.verticalOvershoot)
    readonly property real progress: Math.min(1, Math.max(dragPull, wheelPull) / threshold)

    anchors.top: list.top
    anchors.horizontalCenter: list.horizontalCenter
    width: 40
    height: 40
    z: 2
    visible: progress > 0
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        y: 8
        radius: width / 2
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.fieldBorder
        AppIcon {
            anchors.centerIn: parent
            iconName: "refresh"
            iconStyle: "round"
            size: 22
            rotation: pull.progress * 270
            opacity: 0.4 + 0.6 * pull.progress
            color: AppTheme.dark ? AppTheme.text : AppTheme.brand
        }
    }

    Connections {
        target: pull.list
        function onDragEnded() {
            if (pull.dragPull >= pull.threshold)
                pull.triggered()
        }
    }

    // Takes no buttons, so clicks and hover reach the list; a wheel event it does not want
    // goes on to the list.
    MouseArea {
        parent: pull.list
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        z: 2
        onWheel: (wheel) => {
            // Only a pull up beyond the top of the list counts; anything else scrolls.
            if (!pull.list.atYBeginning || wheel.angleDelta.y <= 0) {
                pull.wheelPull = 0
                wheel.accepted = false
                return
            }
            pull.wheelPull += wheel.angleDelta.y / 4
            rest.restart()
            if (pull.wheelPull >= pull.threshold) {
                pull.wheelPull = 0
                pull.triggered()
            }
        }
    }
    Timer {
        id: rest
        interval: 400
        onTriggered: pull.wheelPull = 0
    }
}
