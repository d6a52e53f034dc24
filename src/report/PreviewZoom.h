#pragma once

// The zoom of the print preview. A zoom factor is a share of the page's real size on the screen
// (1 = 100 %); the screen shows it as `PixelsPerDot` x factor pixels for each printer dot. Factors go
// in eighths, at least one eighth, and a typed zoom is kept between 10 % and 800 %.

#include <QString>

namespace pelmora::report {

// The zoom modes, the items of the zoom list in order, and the zoom the user typed.
enum TZoomMode : int {
    kZoom200 = 0, kZoom100, kZoom75, kZoom50, kZoom25, kZoom10, kZoomWidth, kZoomPage, kZoomTwoPages, kZoomTyped
};

inline constexpr double kMinTypedZoom = 0.1;
inline constexpr double kMaxTypedZoom = 8.0;

// What the fitting modes fit into.
struct TZoomFrame
{
    int ViewWidth = 0;       // the visible part of the scroll box, pixels
    int ViewHeight = 0;
    double PaperWidth = 0;   // the physical page, printer dots
    double PaperHeight = 0;
    double PixelsPerDot = 1; // screen pixels per printer dot at 100 %
    bool TwoPages = false;
};

// The factor of a mode (the two-page mode fits the page like kZoomPage); `typed` is used by kZoomTyped.
// The result is in eighths.
double ZoomFactor(int mode, const TZoomFrame& frame, double typed);

// T(factor x 8) / 8, one eighth when that is 0.
double InEighths(double factor);

// The zoom box's text: the per cent without decimals, right-aligned in three characters, then "%".
QString ZoomText(double factor);

// A typed zoom text ("33", "33%", "12,5 %") as a factor within the typed bounds; false when it is no
// number.
bool ReadTypedZoom(const QString& text, double& factor);

}  // namespace pelmora::report
