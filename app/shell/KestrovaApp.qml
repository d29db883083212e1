import QtQuick
import QtQuick.Templates as T
import Kestrova.Core
import Kestrova

// The root view: both themes, the one navigator, and the session gate as its first route.
// (The unstyled Templates: the start-up path loads no Controls style.)
T.ApplicationWindow {
    id: window
    objectName: "kestrovaApp"
    title: "Kestrova"
    // 1100 × 760 where the screen has room: at most 90 % of its free area each way, centred,
    // never below the minimum. Placed once; the student's own resizing is left alone.
    readonly property rect firstPlacement: WindowPlacement.firstGeometry(Qt.size(1100, 760), Qt.size(minimumWidth, minimumHeight))
    x: firstPlacement.x
    y: firstPlacement.y
    width: firstPlacement.width
    height: firstPlacement.height
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    color: AppTheme.background
    font: AppTheme.bodyMedium

    palette.window: AppTheme.background
    palette.windowText: AppTheme.text
    palette.base: AppTheme.fieldFill
    palette.text: AppTheme.text
    palette.button: AppTheme.brand
    palette.buttonText: AppTheme.onBrand
    palette.highlight: AppTheme.brand
    palette.highlightedText: AppTheme.onBrand
    palette.placeholderText: AppTheme.hint

    Navigator { id: navigator }
    MessageBars { id: messageBars }
    Dialogs { id: dialogs }

    RouteStack {
        id: routes
        objectName: "routeStack"
        anchors.fill: parent
        navigator: navigator
        focus: true
    }

    // Message bars float over every screen, so a bar outlives the screen that asked for it.
    MessageBarHost {
        anchors.fill: parent
        z: 1
        bars: messageBars
    }

    DialogHost {
        anchors.fill: parent
        z: 2
        dialogs: dialogs
    }

    // The back action on desktop: Escape, Alt+Left, the platform's Back key and the mouse's
    // back button. The top screen may refuse it and decide itself.
    Shortcut {
        // A dialog takes Escape itself (as a dismissal).
        enabled: !dialogs.showing
        sequences: ["Escape", "Alt+Left", "Back"]
        onActivated: navigator.back()
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.BackButton
        onClicked: navigator.back()
    }

    Component.onCompleted: {
        // Plain values from now on, so a later screen change does not move the window.
        x = x; y = y; width = width; height = height
        navigator.showFirst()
    }
}
