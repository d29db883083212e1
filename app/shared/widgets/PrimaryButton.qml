import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The raised brand button of the auth screens; while busy it is disabled and shows a small
// white spinner instead of its label.
Button {
    id: button
    property bool busy: false

    enabled: !busy
    implicitHeight: 50
    leftPadding: 20
    rightPadding: 20
    topPadding: 14
    bottomPadding: 14
    font: AppTheme.button
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        implicitHeight: 22
        AppText {
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            font: button.font
            color: AppTheme.onBrand
            Accessible.ignored: true
        }
        AppSpinner {
            objectName: button.objectName + "Spinner"
            anchors.centerIn: parent
            visible: button.busy
            size: 20
            color: AppTheme.onBrand
        }
    }
    background: Rectangle {
        radius: 10
        color: button.busy ? AppTheme.alpha(AppTheme.brand, 0.7) : AppTheme.brand
        border.width: button.visualFocus ? 2 : 0
        border.color: AppTheme.alpha(AppTheme.onBrand, 0.8)
    }
}
