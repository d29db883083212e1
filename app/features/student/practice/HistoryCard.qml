import QtQuick
import QtQuick.Controls
import Kestrova.Core
import Kestrova

// One past practice session: the exam type's stripe and badge, the chapter, the score in its
// band colour, the count, when it was submitted, and the first four concept tallies. A tap
// opens its result.
// The whole face is one painted item: a fast scroll gives every card on screen a new row each
// frame, and rebinding and drawing a dozen texts, badges and icons per card cost far more.
AbstractButton {
    id: card

    // A PracticeHistoryItem.
    property var item

    implicitHeight: face.cardHeight
    padding: 0
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: face.spoken
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    Keys.onSpacePressed: clicked()
    HoverHandler { cursorShape: Qt.PointingHandCursor }

    background: null
    contentItem: null
    HistoryCardFace {
        id: face
        objectName: "historyFace"
        x: -margin
        y: -margin
        width: card.width + 2 * margin
        height: card.height + 2 * margin
        record: card.item
        pageColor: AppTheme.background
        theme: AppTheme
        hovered: card.hovered
        down: card.down
        focusShown: card.visualFocus
    }
}
