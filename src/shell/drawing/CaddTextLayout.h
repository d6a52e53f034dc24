#pragma once

#include "shell/drawing/CaddEntity.h"

#include <QPointF>
#include <QStringList>

#include <functional>

namespace pelmora {

class TCaddViewport;

// The width in pixels of one line of text drawn `pixelHeight` pixels high.
using TTextMeasure = std::function<double(const QString& line, int pixelHeight)>;

// A measure that needs no font: an average character is 0.6 of the height wide.
double EstimateTextWidth(const QString& line, int pixelHeight);

// How a text entity is drawn at the current scale. Offsets are pixels from the anchor, y downwards,
// already turned by the angle.
struct TTextLayout
{
    QStringList Lines;          // split at each LF CR pair; each further line sits one height higher
    int PixelHeight = 1;
    double WidestLine = 0.0;    // pixels
    double AngleDegrees = 0.0;  // counter-clockwise, rounded to tenths
    double Shift = 0.0;         // how far the text starts left of the anchor (alignment)
    QPointF LowerLeft;          // first corner of the drawn text
    QPointF UpperRight;         // opposite corner
};

// The height in pixels a text is drawn with: its world height at the view's scale, or its pixel height.
int TextPixelHeight(const TEntityItem& text, const TCaddViewport& viewport);

TTextLayout LayoutText(const TEntityItem& text, const TCaddViewport& viewport, const TTextMeasure& measure);

}  // namespace pelmora
