#pragma once

#include "shell/drawing/CaddViewport.h"

#include <QPointF>

#include <optional>

namespace pelmora {

// The window arithmetic of the zoom and pan tools. Every result goes through BoundedWindow, so no
// sequence of zooms and pans can make the view unusable.

inline constexpr double kZoomInFactor = 0.75;
inline constexpr double kZoomOutFactor = 1.25;
// The window's larger side stays between these (world units), its centre within ±kMaxWindowCentre.
inline constexpr double kMinWindowSize = 1e-3;
inline constexpr double kMaxWindowSize = 1e9;
inline constexpr double kMaxWindowCentre = 1e10;

// The window within the bounds above; none when it holds a coordinate that is not a finite number.
std::optional<TWorldRect> BoundedWindow(const TWorldRect& window);

// The window's sides multiplied by `factor` around `fixed`, which keeps its place on the screen.
TWorldRect ScaledWindow(const TWorldRect& window, double factor, QPointF fixed);
// The same around the window's centre: the Zoom In and Zoom Out buttons.
TWorldRect ScaledWindow(const TWorldRect& window, double factor);

// The window moved so that the world point `from` comes to lie where `to` lies now.
TWorldRect PannedWindow(const TWorldRect& window, QPointF from, QPointF to);

// The window with the two corners in any order.
TWorldRect WindowFromCorners(QPointF a, QPointF b);

}  // namespace pelmora
