#pragma once

#include <QLineF>
#include <QRectF>

namespace pelmora {

// Cuts the segment to the part inside `box` (edges included); false when no part of it is inside.
// Works on unrounded pixels, so ends far outside any integer range are cut before they are rounded.
bool ClipLine(QLineF& line, const QRectF& box);

}  // namespace pelmora
