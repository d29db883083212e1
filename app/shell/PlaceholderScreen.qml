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
    }
}
