import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// "My Progress": the app bar with back and refresh, two tabs (score history, concepts) that
// switch by click, swipe or Ctrl+Tab / Ctrl+Shift+Tab.
ScreenPage {
    id: page
    objectName: "StudentProgressScreen"
    title: "My Progress"

    StudentProgressController {
        id: controller
        routeId: page.routeId
    }

    readonly property color accent: AppTheme.accent

    header: Rectangle {
        objectName: "progressAppBar"
        implicitHeight: 56 + tabs.height
        color: AppTheme.surface

        AppBar {
            id: bar
            width: parent.width
            title: page.title
            showBack: true
            onBack: controller.back()
            AppIconButton {
                objectName: "refreshButton"
                iconName: "refresh"
                tip: "Refresh"
                onClicked: controller.refresh()
            }
        }

        TabBar {
            id: tabs
            objectName: "progressTabs"
            anchors.top: bar.bottom
            width: parent.width
            height: 48
            currentIndex: controller.currentTab
            onCurrentIndexChanged: controller.currentTab = currentIndex
            background: Rectangle {
                color: AppTheme.surface
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.dark ? AppTheme.container : AppTheme.divider
                }
            }
            Accessible.role: Accessible.PageTabList
            Accessible.name: "My Progress tabs"

            ProgressTabButton { objectName: "scoreHistoryTabButton"; text: "Score History"; iconName: "bar_chart"; iconStyle: "round"; accent: page.accent }
            ProgressTabButton { objectName: "conceptsTabButton"; text: "Concepts"; iconName: "lightbulb"; iconStyle: "outlined"; accent: page.accent }
        }
    }

    SwipeView {
        id: pages
        objectName: "progressPages"
        anchors.fill: parent
        clip: true
        focusPolicy: Qt.NoFocus
        currentIndex: controller.currentTab
        onCurrentIndexChanged: controller.currentTab = currentIndex

        ScoreHistoryTab { tabState: controller.history }
        ConceptsTab { tabState: controller.concepts }
    }

    // Keys act only while this screen is the top route (or stands alone).
    readonly property bool onTop: !StackView.view || StackView.status === StackView.Active

    // One entry per key: a key listed twice would make its shortcut ambiguous.
    Shortcut {
        enabled: page.onTop
        sequence: "Ctrl+Tab"
        onActivated: controller.nextTab()
    }
    Shortcut {
        enabled: page.onTop
        sequence: "Ctrl+Shift+Tab"
        onActivated: controller.previousTab()
    }
    Shortcut {
        enabled: page.onTop
        sequences: ["F5", "Ctrl+R"]
        onActivated: controller.refreshCurrentTab()
    }
}
