import QtQuick
import Kestrova.Core
import Kestrova

// One concept: its name, its accuracy in the colour of the band the service gave it, the bar
// and the tally.
Item {
    id: row

    // A ConceptListRow of kind "concept".
    property var record

    implicitHeight: content.implicitHeight + 28
    Accessible.role: Accessible.ListItem
    Accessible.name: record.accessibleName

    AppCardDecoration { anchors.fill: parent }

    Column {
        id: content
        x: 16
        y: 14
        width: row.width - 32
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(name.implicitHeight, percent.implicitHeight)
            AppText {
                id: name
                objectName: "conceptName"
                width: parent.width - percent.width - 12
                anchors.verticalCenter: parent.verticalCenter
                text: row.record.text
                font: AppTheme.font(14, Font.DemiBold)
                Accessible.ignored: true
            }
            AppText {
                id: percent
                objectName: "conceptPercent"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.record.percentText
                color: row.record.color
                font: AppTheme.font(16, Font.Bold)
                wrapMode: Text.NoWrap
                Accessible.ignored: true
            }
        }
        ScoreBar {
            objectName: "conceptBar"
            width: parent.width
            implicitHeight: 6
            fill: row.record.fill
            color: row.record.color
        }
        AppText {
            objectName: "conceptTally"
            width: parent.width
            text: row.record.tally
            color: AppTheme.textSecondary
            font: AppTheme.font(12, Font.Normal)
            Accessible.ignored: true
        }
    }
}
