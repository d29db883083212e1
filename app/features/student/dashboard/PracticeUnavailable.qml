import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The practice tab until practice lands in this build: says so plainly, offers nothing.
Item {
    AppBar {
        id: bar
        width: parent.width
        title: "Practice"
    }
    AppEmptyState {
        objectName: "practiceUnavailable"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        iconName: "quiz"
        title: "Practice is not available yet"
        message: "Practice by exam type and class is coming to this app in an update."
    }
}
