import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The daily-limit notice: the timer icon in violet, the title, the server's message and "Got
// it" (centred in the dialog, full width in the bottom sheet).
Column {
    id: notice

    // The practice attempt's controller, set by the dialog host.
    property PracticeAttemptController model
    readonly property bool sheet: !AppTheme.isWide(Window.width)

    spacing: 12
    Accessible.role: Accessible.AlertMessage
    Accessible.name: "Daily Limit Reached"

    GrabHandle {
        objectName: "limitGrabHandle"
        visible: notice.sheet
        anchors.horizontalCenter: parent.horizontalCenter
    }
    AppIcon {
        anchors.horizontalCenter: parent.horizontalCenter
        iconName: "timer"
        iconStyle: "outlined"
        size: 56
        color: AppTheme.purple
    }
    AppText {
        objectName: "limitTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Daily Limit Reached"
        font: AppTheme.titleLarge
        Accessible.role: Accessible.Heading
    }
    AppText {
        objectName: "limitMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: notice.model ? notice.model.limitMessage : ""
        color: AppTheme.textSecondary
    }
    Item { width: 1; height: 4 }
    Button {
        id: gotIt
        objectName: "limitGotItButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: notice.sheet ? parent.width : implicitWidth
        implicitHeight: 48
        leftPadding: 32
        rightPadding: 32
        text: "Got it"
        focus: true
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        onClicked: if (notice.model) notice.model.closeLimitNotice()
        contentItem: AppText {
            text: gotIt.text
            font: AppTheme.button
            color: AppTheme.onBrand
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Accessible.ignored: true
        }
        background: Rectangle {
            radius: 10
            color: gotIt.down ? Qt.darker(AppTheme.purple, 1.15) : gotIt.hovered ? Qt.darker(AppTheme.purple, 1.07) : AppTheme.purple
            border.width: gotIt.visualFocus ? 2 : 0
            border.color: AppTheme.alpha(AppTheme.onBrand, 0.8)
        }
    }
}
