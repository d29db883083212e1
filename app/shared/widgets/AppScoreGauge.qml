import QtQuick
import Kestrova.Core
import Kestrova

// The round score gauge. On first show the arc grows from 0 to the score (800 ms, ease-out
// cubic) in the final band's colour; a new score animates from the shown value, and the same
// score set again changes nothing.
Item {
    id: gauge

    property real score: 0
    property real size: 160
    // What the screen says of the score beside the gauge ("Excellent"), read with it.
    property string caption

    readonly property color bandColor: ScoreBands.colorOf(score)
    readonly property real shownValue: d.shown
    readonly property bool animating: tween.running

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.StaticText
    Accessible.name: "Score " + AppFormat.wholePercent(score) + (caption !== "" ? ", " + caption : "")

    QtObject {
        id: d
        property real shown: 0
        property bool started: false
    }

    NumberAnimation {
        id: tween
        target: d
        property: "shown"
        duration: Motion.gaugeMs
        easing: Motion.easeOutCubic
    }

    function animateTo(target) {
        tween.stop()
        tween.from = d.shown
        tween.to = target
        tween.start()
    }

    onScoreChanged: if (d.started) animateTo(score)
    Component.onCompleted: {
        d.started = true
        animateTo(score)
    }

    GaugeWidget {
        anchors.centerIn: parent
        size: gauge.size
        value: d.shown
        color: gauge.bandColor
    }
}
