import QtQuick
import Kestrova.Core
import Kestrova

// Every shared view in its states, for screenshots. @BASE@ is the test server's address.
Rectangle {
    id: page
    color: AppTheme.background
    implicitHeight: content.implicitHeight + 48

    component Heading: AppText {
        width: content.width
        font: AppTheme.titleSmall
        topPadding: 8
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 14

        Heading { text: "Loading: ShimmerCard, ShimmerList (2), ShimmerGrid" }
        ShimmerCard { width: content.width }
        ShimmerList { width: content.width; count: 2 }
        ShimmerGrid { width: content.width }

        Heading { text: "Empty and error" }
        Flow {
            width: content.width
            spacing: 16
            AppEmptyState {
                width: Math.min(content.width, 460); height: 260
                iconName: "assignment"; iconStyle: "round"
                title: "No assignments yet"
                message: "Your teacher has not assigned anything yet."
            }
            AppErrorState {
                width: Math.min(content.width, 460); height: 300
                message: "Exception: Failed to load assignments"
            }
        }

        Heading { text: "Status badges" }
        Flow {
            width: content.width
            spacing: 8
            AppStatusBadge { label: "Completed"; color: AppTheme.success }
            AppStatusBadge { label: "72.5%"; color: AppTheme.warning }
            AppStatusBadge { label: "Unanswered"; color: AppTheme.warning }
            AppStatusBadge { label: "Overdue"; color: AppTheme.error }
            AppStatusBadge { label: "Pending"; color: AppTheme.brand }
            AppStatusBadge { label: "Mock Paper"; color: AppTheme.purple }
            AppStatusBadge { label: "Mock Test"; color: AppTheme.sky }
            AppStatusBadge { label: "Past paper"; color: AppTheme.teal }
            AppStatusBadge { label: "Other"; color: AppTheme.neutral }
            AppStatusBadge { label: "Compact 11"; color: AppTheme.brand; fontSize: 11 }
        }

        Heading { text: "Card decoration" }
        Item {
            width: content.width
            height: 90
            AppCardDecoration { anchors.fill: parent }
            AppText {
                anchors.centerIn: parent
                text: "A card on the shared decoration"
            }
        }

        Heading { text: "Question strip: 14 questions, current 3, answered 1, 3, 6" }
        Rectangle {
            width: content.width
            height: 48
            color: AppTheme.surface
            AppQuestionStrip {
                anchors.fill: parent
                totalQuestions: 14
                currentIndex: 2
                answeredIndices: [0, 2, 5]
                scrollController: StripScrollController {}
            }
        }

        Heading { text: "Option tiles: plain, selected, picture (selected), not tappable" }
        Flow {
            width: content.width
            spacing: 10
            AppOptionTile { width: Math.min(content.width, 460); text: "Photosynthesis" }
            AppOptionTile { width: Math.min(content.width, 460); text: "Respiration"; isSelected: true }
            AppOptionTile {
                width: Math.min(content.width, 460); text: "Picture option"; isSelected: true
                imageUrl: "@BASE@/media/option.png"
            }
            AppOptionTile {
                width: Math.min(content.width, 460); tappable: false
                text: "A long option text that wraps onto a second line when the tile is narrow"
            }
        }

        Heading { text: "Figures: loaded, loading, unavailable" }
        AppFigureImage { objectName: "figureLoaded"; width: content.width; url: "@BASE@/media/figure.png" }
        AppFigureImage { objectName: "figureLoading"; width: content.width; url: "@BASE@/media/slow.png" }
        AppFigureImage { objectName: "figureMissing"; width: content.width; url: "@BASE@/media/missing.png" }

        Heading { text: "Score gauges: 0, 49.99, 79.5, 80, 120 (160) and 100 (180)" }
        Flow {
            width: content.width
            spacing: 12
            AppScoreGauge { score: 0 }
            AppScoreGauge { score: 49.99 }
            AppScoreGauge { score: 79.5 }
            AppScoreGauge { score: 80; caption: "Excellent" }
            AppScoreGauge { score: 120 }
            AppScoreGauge { score: 100; size: 180 }
        }

        Heading { text: "Buttons: primary, busy, icon button, keyboard focus on the first" }
        Flow {
            width: content.width
            spacing: 12
            PrimaryButton { objectName: "galleryPrimary"; text: "Sign In"; width: 180 }
            PrimaryButton { objectName: "galleryBusy"; text: "Change Password"; busy: true; width: 180 }
            AppIconButton { objectName: "galleryIconButton"; iconName: "refresh"; tip: "Refresh" }
        }

        Heading { text: "Stat cards" }
        Flow {
            width: content.width
            spacing: 12
            AppStatCard { width: 160; label: "Assignments"; value: "12"; iconName: "assignment"; color: AppTheme.brand }
            AppStatCard { width: 160; label: "Average"; value: "72.5%"; iconName: "trending_up"; color: AppTheme.warning }
            AppStatCard { width: 160; label: "Best"; value: "96.0%"; iconName: "emoji_events"; color: AppTheme.success }
        }
    }
}
