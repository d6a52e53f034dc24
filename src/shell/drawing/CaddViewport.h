#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

namespace pelmora {

// A rectangle of world coordinates, y upwards.
struct TWorldRect
{
    double MaxX = 10.0;
    double MaxY = 10.0;
    double MinX = -10.0;
    double MinY = -10.0;

    double Width() const { return MaxX - MinX; }
    double Height() const { return MaxY - MinY; }
};

// The mapping of a world window into a paint box of pixels: one scale for both axes, y upwards,
// 10 pixels of margin on every side, the window centred in the box.
class TCaddViewport
{
public:
    static constexpr int kMargin = 10;
    // Rounded pixels are kept within this distance of the origin, whatever the zoom.
    static constexpr int kPixelLimit = 1'000'000;

    TCaddViewport() { ComputeView(); }

    // Both recompute the view.
    void SetBoxSize(QSize size);
    void SetWindow(const TWorldRect& window);

    QSize BoxSize() const { return mBox; }
    const TWorldRect& Window() const { return mWindow; }

    // Fits the window into the box. A window of no width and no height becomes 20 by 20 around its
    // point; a box of 20 pixels or less still gets a usable scale, as if it had one pixel inside.
    void ComputeView();

    // Pixel position of a world point, rounded and kept within kPixelLimit.
    QPoint WorldToScreen(double x, double y) const;
    // The same without rounding, for clipping before rounding.
    QPointF WorldToScreenF(double x, double y) const;
    QPointF ScreenToWorld(double px, double py) const;

    double ScaleX() const { return mScaleX; }
    double ScaleY() const { return mScaleY; }  // negative: y grows upwards
    double OffsetX() const { return mOffsetX; }
    double OffsetY() const { return mOffsetY; }

private:
    QSize mBox{400, 400};
    TWorldRect mWindow;
    double mScaleX = 1.0;
    double mScaleY = -1.0;
    double mOffsetX = 0.0;
    double mOffsetY = 0.0;
};

// A pixel coordinate rounded to the nearest integer and kept within ±TCaddViewport::kPixelLimit
// (not-a-number goes to the lower limit).
int SafePixel(double value);

}  // namespace pelmora
