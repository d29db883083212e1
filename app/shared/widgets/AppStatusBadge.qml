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
        id: pill
        anchors.fill: parent
        radius: height / 2
        // A pale tint of the colour laid on the surface; on dark the label takes a lighter tone
        // of its colour so it still reads.
        color: Qt.tint(AppTheme.surface, AppTheme.alpha(badge.color, 0.12))
    }
    AppText {
        id: labelText
        anchors.centerIn: parent
        text: badge.label
        color: AppTheme.legibleOn(badge.color, pill.color, AppTheme.darkness)
        font: AppTheme.font(badge.fontSize, Font.DemiBold)
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
