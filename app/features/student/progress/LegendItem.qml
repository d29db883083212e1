import QtQuick
import Kestrova.Core
import Kestrova

// One band of the legend: a small dot in its colour and two lines of text beside it.
Row {
    id: item

    property color color
    property string text

    spacing: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: text.replace("\n", ", ")

    Rectangle {
        y: 4
        width: 10
        height: 10
        radius: 5
        color: item.color
    }
    AppText {
        text: item.text
        font: AppTheme.font(11, Font.Medium)
        color: AppTheme.dark ? AppTheme.text : AppTheme.darkGrey
        wrapMode: Text.NoWrap
        horizontalAlignment: Text.AlignLeft
        Accessible.ignored: true
    }
}
