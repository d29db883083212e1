import QtQuick
import QtQuick.Controls.impl
import Kestrova.Core
import Kestrova

// A bundled Material icon by name, tinted (drawn on the CPU, so the software renderer shows it).
IconImage {
    property string iconName
    property string iconStyle: "filled"
    property int size: 24

    source: iconName ? AppTheme.icon(iconName, iconStyle) : ""
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: AppTheme.text
    Accessible.ignored: true
}
