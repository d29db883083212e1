import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// "Practice History": a card per past session, built as they scroll into view, with refresh in
// the app bar, pull to refresh and the shared loading, error and empty views. A tap fetches the
// session's result (a loading dialog meanwhile) and opens it.
ScreenPage {
    id: page
    objectName: "practiceHistoryScreen"
    title: "Practice History"

    readonly property real pagePadding: AppTheme.pagePadding(width)

    PracticeHistoryController {
        id: controller
        routeId: page.routeId
    }

    header: AppBar {
        title: "Practice History"
        showBack: true
        onBack: controller.back()
        AppIconButton {
            objectName: "historyRefreshButton"
            iconName: "refresh"
            tip: "Refresh"
            onClicked: controller.refresh()
        }
    }

    ShimmerList {
        objectName: "historyShimmer"
        visible: controller.loading
        width: parent.width
    }
    AppErrorState {
        objectName: "historyError"
        anchors.fill: parent
        visible: !controller.loading && controller.failed
        message: controller.errorText
        onRetry: controller.refresh()
    }
    Loader {
        anchors.fill: parent
        active: !controller.loading && !controller.failed && controller.empty
        sourceComponent: AppEmptyState {
            objectName: "historyEmpty"
            iconName: "history"
            title: "No practice history"
            message: "Complete a practice session to see your history here."
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        visible: !controller.loading && !controller.failed && !controller.empty
        anchors.fill: parent
        leftMargin: page.pagePadding
        rightMargin: page.pagePadding
        topMargin: 16
        bottomMargin: 16
        spacing: 12
        reuseItems: true
        model: controller.model
        activeFocusOnTab: true
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}

        // Pull to refresh: a pull past the top by 80 starts a reload; the indicator ends as soon
        // as the reload has started.
        readonly property real pull: Math.max(0, -(contentY - originY + topMargin))
        property bool armed: false
        onPullChanged: if (dragging && pull > 80) armed = true
        onDraggingChanged: {
            if (!dragging && armed) {
                armed = false
                controller.refresh()
            }
        }
        header: Item {
            width: list.width - list.leftMargin - list.rightMargin
            height: 0
            AppSpinner {
                objectName: "pullIndicator"
                anchors.horizontalCenter: parent.horizontalCenter
                y: -list.pull + 8
                visible: list.pull > 8 && list.dragging
                opacity: Math.min(1, list.pull / 80)
                size: 24
            }
        }

        delegate: HistoryCard {
            required property int index
            required property var record
            objectName: "historyCard" + index
            width: ListView.view.width - ListView.view.leftMargin - ListView.view.rightMargin
            item: record
            onClicked: controller.openDetail(index)
        }
    }

    // The loading dialog of an opening result: a tap outside does not close it.
    Popup {
        id: loadingDialog
        objectName: "historyLoadingDialog"
        parent: Overlay.overlay
        visible: controller.openingResult
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: parent
        padding: 24
        Overlay.modal: Rectangle { color: AppTheme.alpha(AppTheme.ink, 0.45) }
        background: Rectangle { color: AppTheme.surface; radius: 16 }
        contentItem: Row {
            objectName: "historyLoadingContent"
            spacing: 16
            Accessible.role: Accessible.Dialog
            Accessible.name: "Loading result..."
            AppSpinner {
                anchors.verticalCenter: parent.verticalCenter
                size: 28
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "Loading result..."
                wrapMode: Text.NoWrap
            }
        }
    }
}
