import QtQuick
import Kestrova.Core
import Kestrova

// Text that assistive technology can read (a plain Text is not in the accessibility tree).
Text {
    color: AppTheme.text
    font: AppTheme.bodyMedium
    wrapMode: Text.Wrap
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
