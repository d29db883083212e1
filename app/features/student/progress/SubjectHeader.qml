import QtQuick
import Kestrova.Core
import Kestrova

// A subject's name beside the school icon, both in the brand colour (a lighter tint on dark).
Row {
    id: header

    property string name

    readonly property color accent: AppTheme.accent

    spacing: 8
    Accessible.role: Accessible.Heading
    Accessible.name: name

    AppIcon {
        anchors.verticalCenter: parent.verticalCenter
        iconName: "school"
        iconStyle: "outlined"
        size: 22
        color: header.accent
    }
    AppText {
        objectName: "subjectName"
        anchors.verticalCenter: parent.verticalCenter
        width: header.width - 30
        text: header.name
        font: AppTheme.titleMedium
        color: header.accent
        Accessible.ignored: true
    }
}
