/*
 * Maps a world window into the paint box with one scale per axis and an offset per axis. Each
 * setter reruns ComputeView, and the conversions only read the stored scales and offsets.
 */
#include "shell/drawing/CaddViewport.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {
constexpr double kTiny = 1e-20;
constexpr double kHalfDefaultWindow = 10.0;
}  // namespace

int SafePixel(double value)
{
    constexpr double limit = TCaddViewport::kPixelLimit;
    // Comparisons with NaN are false, so NaN gives the lower limit; infinities are clamped too.
    if (!(value > -limit))  // also catches not-a-number
        return -TCaddViewport::kPixelLimit;
    if (value > limit)
        return TCaddViewport::kPixelLimit;
    return static_cast<int>(std::lround(value));
}

void TCaddViewport::SetBoxSize(QSize size)
{
    mBox = size;
    ComputeView();
}

void TCaddViewport::SetWindow(const TWorldRect& window)
{
    mWindow = window;
    ComputeView();
}

void TCaddViewport::ComputeView()
{
    double w = mWindow.Width();
    double h = mWindow.Height();
    // A box 15 pixels wide leaves -5 inside its margins, raised to 1.
    const double boxW = std::max(mBox.width() - 2 * kMargin, 1);
    const double boxH = std::max(mBox.height() - 2 * kMargin, 1);
    const double ratio = boxW / (boxH + kTiny);

    if (w == 0.0 && h == 0.0) {
        // One point: a window around it, so a point far from the origin is still in view.
        const double x = mWindow.MinX;
        const double y = mWindow.MinY;
        // A 20 by 20 window centred on the point.
        mWindow = {x + kHalfDefaultWindow, y + kHalfDefaultWindow, x - kHalfDefaultWindow, y - kHalfDefaultWindow};
        w = h = 2 * kHalfDefaultWindow;
    }

    double effectiveW = w;
    double effectiveH = h;
    // kTiny keeps a window of width but no height from dividing by zero. When the window is wider
    // than the box, its height grows to the box's proportions: a box with 380 by 190 inside has
    // ratio 2, so a 10 by 10 window is widened to 20 by 10, at scale 19.
    if (w / (h + kTiny) > ratio)
        effectiveH = w / ratio;
    else
        effectiveW = h * ratio;

    mScaleX = boxW / effectiveW;
    // Negative so world y upwards becomes pixel y downwards.
    mScaleY = -boxH / effectiveH;
    // The spare space is split evenly: a 400 by 400 box and the window -10..10 give scale 19 and
    // offsets of 200 on both axes, so world (0, 0) lands on pixel (200, 200).
    mOffsetX = (boxW - w * mScaleX) / 2 + kMargin - mScaleX * mWindow.MinX;
    mOffsetY = mBox.height() - (boxH + h * mScaleY) / 2 - kMargin - mScaleY * mWindow.MinY;
}

QPointF TCaddViewport::WorldToScreenF(double x, double y) const
{
    return {mOffsetX + mScaleX * x, mOffsetY + mScaleY * y};
}

QPoint TCaddViewport::WorldToScreen(double x, double y) const
{
    const QPointF p = WorldToScreenF(x, y);
    return {SafePixel(p.x()), SafePixel(p.y())};
}

QPointF TCaddViewport::ScreenToWorld(double px, double py) const
{
    // The inverse of WorldToScreenF, without rounding.
    return {(px - mOffsetX) / mScaleX, (py - mOffsetY) / mScaleY};
}

}  // namespace pelmora
