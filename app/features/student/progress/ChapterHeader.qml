import QtQuick
import Kestrova.Core
import Kestrova

// A chapter's name, slightly indented behind a small upright bar in a pale brand tint.
Item {
    id: header

    property string name

    implicitHeight: Math.max(20, label.implicitHeight)
    Accessible.role: Accessible.Heading
    Accessible.name: name

    Rectangle {
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 4
        height: 18
        radius: 2
        color: AppTheme.dark ? AppTheme.alpha(Qt.lighter(AppTheme.brand, 2.6), 0.55) : AppTheme.alpha(AppTheme.brand, 0.25)
    }
    AppText {
        id: label
        objectName: "chapterName"
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: header.width - x
        text: header.name
        font: AppTheme.font(14, Font.DemiBold)
        color: AppTheme.dark ? AppTheme.text : AppTheme.darkGrey
        Accessible.ignored: true
    }
}
