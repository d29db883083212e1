import QtQuick
import Kestrova.Core
import Kestrova

// The pill above a practice question (past paper or difficulty tier); takes no space when the
// question has none.
AppStatusBadge {
    // {text, color}, or empty for no badge.
    property var badge: ({})

    visible: !!badge && !!badge.text
    height: visible ? implicitHeight : 0
    label: visible ? badge.text : ""
    color: visible ? badge.color : AppTheme.neutral
    fontSize: 11
}
