import QtQuick
import Kestrova.Core
import Kestrova

// One frame of the score gauge: the ring at `value`, and the rounded figure with "Score" under
// it in the middle.
Item {
    id: frame

    property real value: 0
    property real size: 160
    property color color: AppTheme.error

    width: size
    height: size

    GaugePainter {
        objectName: "gaugePainter"
        anchors.fill: parent
        value: frame.value
        color: frame.color
        trackColor: AppTheme.lineGrey
    }

    Column {
        anchors.centerIn: parent
        spacing: 2
        AppText {
            objectName: "gaugeFigure"
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppFormat.wholePercent(frame.value)
            wrapMode: Text.NoWrap
            color: AppTheme.legible(frame.color, AppTheme.darkness)
            font: AppTheme.font(Math.round(0.22 * frame.size), Font.Bold)
            lineHeight: 1.0
            Accessible.ignored: true
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Score"
            wrapMode: Text.NoWrap
            color: AppTheme.neutral
            font: AppTheme.font(Math.round(0.085 * frame.size), Font.Normal)
            Accessible.ignored: true
        }
    }
}
