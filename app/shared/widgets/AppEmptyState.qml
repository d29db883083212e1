import QtQuick
import Kestrova.Core
import Kestrova

// What a screen shows for an empty list: icon tile, title and message, centred. It fades in
// and slides up into place once, when it is first shown.
Item {
    id: state

    property string iconName
    property string iconStyle: "round"
    property string title
    property string message

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column

        // 1 = still 5 % of its height below its place, 0 = in place.
        property real lift: 1

        anchors.centerIn: parent
        width: Math.min(state.width - 48, 420)
        spacing: 12
        opacity: 0
        transform: Translate { y: column.lift * column.height * 0.05 }

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 88
            height: 88
            radius: 24
            color: Qt.tint(AppTheme.surface, AppTheme.alpha(AppTheme.accent, 0.08))
            AppIcon {
                anchors.centerIn: parent
                iconName: state.iconName
                iconStyle: state.iconStyle
                size: 44
                color: AppTheme.alpha(AppTheme.accent, 0.6)
            }
        }
        AppText {
            objectName: "emptyTitle"
            width: parent.width
            text: state.title
            horizontalAlignment: Text.AlignHCenter
            font: AppTheme.titleMedium
        }
        AppText {
            objectName: "emptyMessage"
            width: parent.width
            text: state.message
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.textSecondary
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: column; property: "opacity"; from: 0; to: 1
            duration: Motion.entranceMs; easing: Motion.easeOut
        }
        NumberAnimation {
            target: column; property: "lift"; from: 1; to: 0
            duration: Motion.entranceMs; easing: Motion.easeOut
        }
    }
    Component.onCompleted: entrance.start()
}
