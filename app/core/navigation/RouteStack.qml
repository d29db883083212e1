import QtQuick
import QtQuick.Templates as T
import Kestrova.Core
import Kestrova

// Follows the navigator's route stack and plays the transition of each route kind:
// fade-through, horizontal shared axis, or the standard route; 300 ms forward, 250 ms back.
T.StackView {
    id: stack
    required property Navigator navigator

    property int kind: RouteKind.Standard
    readonly property int forwardMs: 300
    readonly property int reverseMs: 250
    readonly property real axisShift: 30

    function screenProperties(routeId, screen, args) {
        return { routeId: routeId, screenName: screen, arguments: args }
    }

    Connections {
        target: stack.navigator
        function onRoutePushed(routeId, screen, args, kind) {
            stack.kind = kind
            stack.push(stack.navigator.viewOf(screen), stack.screenProperties(routeId, screen, args))
        }
        function onRouteReplaced(routeId, screen, args, kind) {
            stack.kind = kind
            stack.replace(stack.navigator.viewOf(screen), stack.screenProperties(routeId, screen, args))
        }
        function onStackReset(routeId, screen, args, kind) {
            stack.kind = kind
            stack.replace(null, stack.navigator.viewOf(screen), stack.screenProperties(routeId, screen, args))
        }
        function onRoutesPopped(count, kind) {
            stack.kind = kind
            if (count >= stack.depth - 1)
                stack.pop(stack.get(0))
            else
                for (let i = 0; i < count; ++i)
                    stack.pop()
        }
    }

    // Fade-through: the old page fades out in the first 30 %, then the new one fades and
    // scales in. Shared axis: both pages slide 30 px along x while they cross-fade.
    component FadeIn: ParallelAnimation {
        property int span
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: span * 0.3 }
            NumberAnimation { property: "opacity"; to: 1; duration: span * 0.7; easing.type: Easing.OutCubic }
        }
        SequentialAnimation {
            PropertyAction { property: "scale"; value: 0.92 }
            PauseAnimation { duration: span * 0.3 }
            NumberAnimation { property: "scale"; to: 1; duration: span * 0.7; easing.type: Easing.OutCubic }
        }
    }
    component FadeOut: NumberAnimation {
        property: "opacity"; from: 1; to: 0; easing.type: Easing.InCubic
    }
    component AxisIn: ParallelAnimation {
        property int span
        property real fromX
        NumberAnimation { property: "x"; from: fromX; to: 0; duration: span; easing.type: Easing.OutCubic }
        SequentialAnimation {
            PropertyAction { property: "opacity"; value: 0 }
            PauseAnimation { duration: span * 0.3 }
            NumberAnimation { property: "opacity"; to: 1; duration: span * 0.7 }
        }
    }
    component AxisOut: ParallelAnimation {
        property int span
        property real toX
        NumberAnimation { property: "x"; from: 0; to: toX; duration: span; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; to: 0; duration: span * 0.3 }
    }
    component StandardIn: ParallelAnimation {
        property int span
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: span; easing.type: Easing.OutCubic }
        NumberAnimation { property: "y"; from: 24; to: 0; duration: span; easing.type: Easing.OutCubic }
    }
    component StandardOut: NumberAnimation {
        property: "opacity"; from: 1; to: 0; easing.type: Easing.InCubic
    }

    Transition { id: fadeEnterFwd; FadeIn { span: stack.forwardMs } }
    Transition { id: fadeExitFwd; FadeOut { duration: stack.forwardMs * 0.3 } }
    Transition { id: fadeEnterRev; FadeIn { span: stack.reverseMs } }
    Transition { id: fadeExitRev; FadeOut { duration: stack.reverseMs * 0.3 } }
    Transition { id: axisEnterFwd; AxisIn { span: stack.forwardMs; fromX: stack.axisShift } }
    Transition { id: axisExitFwd; AxisOut { span: stack.forwardMs; toX: -stack.axisShift } }
    Transition { id: axisEnterRev; AxisIn { span: stack.reverseMs; fromX: -stack.axisShift } }
    Transition { id: axisExitRev; AxisOut { span: stack.reverseMs; toX: stack.axisShift } }
    Transition { id: stdEnterFwd; StandardIn { span: stack.forwardMs } }
    Transition { id: stdExitFwd; StandardOut { duration: stack.forwardMs } }
    Transition { id: stdEnterRev; StandardIn { span: stack.reverseMs } }
    Transition { id: stdExitRev; StandardOut { duration: stack.reverseMs } }

    function pick(fade, axis, standard) {
        return kind === RouteKind.FadeThrough ? fade : kind === RouteKind.App ? axis : standard
    }
    pushEnter: pick(fadeEnterFwd, axisEnterFwd, stdEnterFwd)
    pushExit: pick(fadeExitFwd, axisExitFwd, stdExitFwd)
    replaceEnter: pick(fadeEnterFwd, axisEnterFwd, stdEnterFwd)
    replaceExit: pick(fadeExitFwd, axisExitFwd, stdExitFwd)
    popEnter: pick(fadeEnterRev, axisEnterRev, stdEnterRev)
    popExit: pick(fadeExitRev, axisExitRev, stdExitRev)
}
