/*
 * Works out how a text entity is drawn at the view's scale. TextPixelHeight turns its height into
 * whole pixels. LayoutText splits the text into lines, measures the widest with the given measure,
 * rounds the angle and finds the alignment shift, then turns the two corners of the text box by
 * that angle. EstimateTextWidth is a measure that needs no font.
 */
#include "shell/drawing/CaddTextLayout.h"

#include "shell/drawing/CaddViewport.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelmora {

namespace {

constexpr int kMaxPixelHeight = 10'000;

}  // namespace

int TextPixelHeight(const TEntityItem& text, const TCaddViewport& viewport)
{
    // With WorldHeight set, B is a world height scaled by |ScaleY|: B 2.5 at scale -4 gives 10
    // pixels. Otherwise B is already pixels.
    const double pixels = text.WorldHeight ? std::abs(text.B * viewport.ScaleY()) : text.B;
    // A comparison with not-a-number is false, so NaN and anything under one pixel both give 1.
    if (!(pixels >= 1.0))  // also not-a-number
        return 1;
    // Capped at 10000 before rounding, so lround never sees a huge value; 12.5 rounds to 13.
    return static_cast<int>(std::lround(std::min<double>(pixels, kMaxPixelHeight)));
}

double EstimateTextWidth(const QString& line, int pixelHeight)
{
    return 0.6 * pixelHeight * line.size();
}

TTextLayout LayoutText(const TEntityItem& text, const TCaddViewport& viewport, const TTextMeasure& measure)
{
    TTextLayout layout;
    layout.Lines = text.Text.split(QStringLiteral("\n\r"));
    layout.PixelHeight = TextPixelHeight(text, viewport);
    for (const QString& line : layout.Lines)
        layout.WidestLine = std::max(layout.WidestLine, measure(line, layout.PixelHeight));
    // A is in radians, turned into whole tenths of a degree: pi/2 gives 900, so 90.0 degrees; an
    // infinite or NaN angle gives 0.
    const double tenths = std::isfinite(text.A) ? std::round(text.A * 1800.0 / std::numbers::pi) : 0.0;
    layout.AngleDegrees = tenths / 10.0;
    // Left alignment keeps Shift at 0.
    if (text.Alignment == TTextAlignment::Centre)
        layout.Shift = layout.WidestLine / 2;
    else if (text.Alignment == TTextAlignment::Right)
        layout.Shift = layout.WidestLine;

    QTransform turn;
    turn.rotate(-layout.AngleDegrees);  // pixels run downwards, so counter-clockwise is negative
    // Negative because pixel y grows downwards: 3 lines at 12 pixels reach up to -36.
    const double top = -static_cast<double>(layout.PixelHeight) * layout.Lines.size();
    // Before turning, the box runs from (-Shift, 0) on the baseline to (WidestLine - Shift, top).
    layout.LowerLeft = turn.map(QPointF(-layout.Shift, 0.0));
    layout.UpperRight = turn.map(QPointF(layout.WidestLine - layout.Shift, top));
    return layout;
}

}  // namespace pelmora
