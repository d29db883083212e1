import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// Stands in for a screen that is not built yet: shows its own name.
ScreenPage {
    id: page
    objectName: screenName
    title: screenName

    Column {
        anchors.centerIn: parent
        spacing: 12
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.screenName
            font: AppTheme.headlineMedium
        }
        AppText {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.arguments.storeUnavailable === true
            width: Math.min(page.width - 32, 480)
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.error
            text: "This computer's secure password store is not available, so Kestrova cannot keep you signed in."
        }
    }
}
