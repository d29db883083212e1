import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The bar at the top of a screen: an optional back arrow, the title, and actions at the right
// (put AppIconButtons in `actions`).
ToolBar {
    id: bar

    property string title
    property bool showBack: false
    default property alias actions: actionRow.data

    signal back()

    implicitHeight: 56
    background: Rectangle {
        color: AppTheme.surface
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: AppTheme.alpha(AppTheme.text, 0.08)
        }
    }

    AppIconButton {
        id: backButton
        objectName: "appBarBack"
        visible: bar.showBack
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        iconName: "arrow_back"
        tip: "Back"
        onClicked: bar.back()
    }
    AppText {
        objectName: "appBarTitle"
        anchors.left: bar.showBack ? backButton.right : parent.left
        anchors.leftMargin: bar.showBack ? 4 : 16
        anchors.right: actionRow.left
        anchors.verticalCenter: parent.verticalCenter
        text: bar.title
        font: AppTheme.appBarTitle
        elide: Text.ElideRight
        wrapMode: Text.NoWrap
        Accessible.role: Accessible.TitleBar
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
