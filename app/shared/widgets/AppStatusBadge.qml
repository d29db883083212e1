import QtQuick
import Kestrova.Core
import Kestrova

// A small pill with a status or a figure: the label in the colour on a pale tint of it.
Item {
    id: badge

    property string label
    property color color: AppTheme.neutral
    property int fontSize: 12

    implicitWidth: labelText.implicitWidth + 20
    implicitHeight: labelText.implicitHeight + 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        // A fixed pale tint (laid on white), so the label reads the same in both themes.
        color: Qt.tint(AppTheme.surface, AppTheme.alpha(badge.color, 0.12))
    }
    AppText {
        id: labelText
        anchors.centerIn: parent
        text: badge.label
        color: badge.color
        font: AppTheme.font(badge.fontSize, Font.DemiBold)
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
