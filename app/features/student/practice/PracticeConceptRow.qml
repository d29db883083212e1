import QtQuick
import Kestrova.Core
import Kestrova

// One concept of a practice result: its name over a bar filled to its ratio, and its count and
// percentage in its band colour.
Item {
    id: row

    // {name, countText, percentText, ratio, color}
    property var concept: ({})

    implicitHeight: 72
    Accessible.role: Accessible.StaticText
    Accessible.name: concept.name + ": " + concept.countText + ", " + concept.percentText

    AppCardDecoration {
        anchors.fill: parent
    }
    Column {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: figures.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        AppText {
            width: parent.width
            text: row.concept.name
            font: AppTheme.font(14, Font.DemiBold)
            elide: Text.ElideRight
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
        Rectangle {
            objectName: "conceptTrack"
            width: parent.width
            height: 8
            radius: 4
            color: AppTheme.dark ? AppTheme.alpha(AppTheme.text, 0.14) : AppTheme.lightGrey
            Rectangle {
                objectName: "conceptFill"
                width: parent.width * Math.max(0, Math.min(1, row.concept.ratio))
                height: parent.height
                radius: 4
                color: row.concept.color
                visible: width > 0
            }
        }
    }
    Column {
        id: figures
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        AppText {
            objectName: "conceptCount"
            anchors.right: parent.right
            text: row.concept.countText
            font: AppTheme.font(15, Font.Bold)
            color: row.concept.color
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
        AppText {
            objectName: "conceptPercent"
            anchors.right: parent.right
            text: row.concept.percentText
            font: AppTheme.font(12, Font.Medium)
            color: row.concept.color
            wrapMode: Text.NoWrap
            Accessible.ignored: true
        }
    }
}
