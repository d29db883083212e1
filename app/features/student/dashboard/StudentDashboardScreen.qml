import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// The signed-in student's home. Both tabs are built at once and stay alive (their data and
// scroll positions survive a switch); wide windows put the side rail beside them, narrow ones
// the bottom bar below.
ScreenPage {
    id: page
    objectName: "StudentDashboardScreen"
    title: "Kestrova"

    readonly property bool wide: AppTheme.isWide(width)

    StudentDashboardController {
        id: controller
        routeId: page.routeId
    }

    DashboardRail {
        id: rail
        objectName: "dashboardRail"
        visible: page.wide
        width: 256
        height: parent.height
        selectedIndex: controller.selectedIndex
        onSelected: (index) => controller.selectedIndex = index
        onLogout: controller.logout()
    }

    Item {
        id: tabs
        anchors.left: page.wide ? rail.right : parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: page.wide ? parent.bottom : bottomBar.top

        AssignmentsTab {
            id: assignmentsTab
            anchors.fill: parent
            visible: controller.selectedIndex === 0
            routeId: page.routeId
            wide: page.wide
            active: visible
        }
        PracticeHomeScreen {
            objectName: "practiceTab"
            anchors.fill: parent
            visible: controller.selectedIndex === 1
            routeId: page.routeId
            wide: page.wide
            active: visible
        }
    }

    DashboardBottomBar {
        id: bottomBar
        objectName: "dashboardBottomBar"
        visible: !page.wide
        width: parent.width
        anchors.bottom: parent.bottom
        height: visible ? implicitHeight : 0
        selectedIndex: controller.selectedIndex
        onSelected: (index) => controller.selectedIndex = index
    }
}
