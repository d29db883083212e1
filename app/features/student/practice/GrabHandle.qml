import QtQuick
import Kestrova.Core
import Kestrova

// The grab handle at the top of a bottom sheet: a short light grey bar with rounded ends.
Rectangle {
    width: 40
    height: 4
    radius: 2
    color: AppTheme.lineGrey
    Accessible.ignored: true
}
