import QtQuick
import Kestrova.Core
import Kestrova

// A question or option picture from the network in a white rounded frame as wide as its
// parent and at most 260 high: a shimmering block while it loads, the picture once loaded,
// "Image unavailable" if it cannot be loaded (nothing else is told of the failure).
Rectangle {
    id: frame

    property string url
    readonly property int status: picture.status

    readonly property real maxHeight: 260
    readonly property bool failed: picture.status === FigurePicture.Error
    readonly property bool loaded: picture.status === FigurePicture.Ready

    width: parent ? parent.width : implicitWidth
    implicitHeight: loaded ? picture.fittedHeight + 2 * border.width
          : failed ? failure.implicitHeight + 32
          : ShimmerLayout.figureHeight + 2 * border.width
    color: AppTheme.surface
    radius: 10
    border.width: 1
    border.color: AppTheme.lineGrey
    Accessible.role: Accessible.Graphic
    Accessible.name: failed ? "Image unavailable" : loaded ? "Figure" : "Loading figure"

    FigurePicture {
        id: picture
        objectName: "figurePicture"
        anchors.fill: parent
        anchors.margins: frame.border.width
        radius: frame.radius - frame.border.width
        maxHeight: frame.maxHeight - 2 * frame.border.width
        url: frame.url
        visible: frame.loaded
    }

    AppShimmer {
        anchors.fill: parent
        anchors.margins: frame.border.width
        visible: !frame.loaded && !frame.failed
        ShimmerBox {
            anchors.fill: parent
            radius: frame.radius - frame.border.width
        }
    }

    Row {
        id: failure
        anchors.centerIn: parent
        spacing: 8
        visible: frame.failed
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            iconName: "broken_image"
            iconStyle: "outlined"
            size: 22
            color: AppTheme.neutral
        }
        AppText {
            objectName: "figureUnavailable"
            anchors.verticalCenter: parent.verticalCenter
            text: "Image unavailable"
            wrapMode: Text.NoWrap
            color: AppTheme.neutral
        }
    }
}
