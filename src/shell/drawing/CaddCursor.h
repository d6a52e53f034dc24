#pragma once

#include <QPoint>

class QPainter;

namespace pelmora {

// What follows the pointer over the drawing besides the cross: nothing, a line from the anchor, an arc
// through the previous anchor and the anchor, a circle around the anchor, a pick box or a window.
enum class TRubberBand { Plain = 0, Line = 1, LineFromFirst = 2, Arc = 3, Circle = 4, PickBox = 5, Window = 6 };

// The cross-hair and its rubber band, in pixels of the paint box.
struct TCaddCursor
{
    static constexpr int kArm = 10;     // the cross's arms
    static constexpr int kPickBox = 5;  // half the pick box's side

    QPoint Position;
    bool Shown = false;  // the pointer is over the paint box and the cross-hair is wanted
    QPoint Anchor;
    QPoint PreviousAnchor;
    TRubberBand Type = TRubberBand::Plain;
};

// Draws the cursor inverted over what is painted, so it shows on any colour.
void PaintCaddCursor(QPainter& painter, const TCaddCursor& cursor);

}  // namespace pelmora
