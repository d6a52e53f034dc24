#pragma once

#include <QFlags>

namespace pelmora {

// The grid of white dots: drawn when DrawGrid is on and its dots are far enough apart.
struct TGridOptions
{
    bool DrawGrid = true;
    float GridStepX = 1.0F;
    float GridStepY = 1.0F;
};

// Snapping of pointer positions to a step (the tools use it).
struct TSnapOptions
{
    bool Snap = true;
    float SnapStepX = 1.0F;
    float SnapStepY = 1.0F;
};

// The option buttons of the bottom strip.
enum class TOptionsButton { obCoords = 1, obSnap = 2, obGrid = 4, obOrtho = 8, obAxis = 16 };
Q_DECLARE_FLAGS(TOptionsButtons, TOptionsButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptionsButtons)

// The tool buttons of the vertical tool bar, in their order.
enum class TToolButton {
    tbSelect = 1 << 0,
    tbLine = 1 << 1,
    tbArc = 1 << 2,
    tbCircle = 1 << 3,
    tbDelete = 1 << 4,
    tbPan = 1 << 5,
    tbZoomIn = 1 << 6,
    tbZoomOut = 1 << 7,
    tbZoomAll = 1 << 8,
    tbZoomWin = 1 << 9,
    tbDist = 1 << 10,
    tbInfo = 1 << 11,
};
Q_DECLARE_FLAGS(TToolButtons, TToolButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(TToolButtons)

inline constexpr TOptionsButtons kAllOptionsButtons = TOptionsButtons::fromInt(31);
// tbSelect to tbZoomWin: the distance and info tools are off until asked for.
inline constexpr TToolButtons kDefaultToolButtons = TToolButtons::fromInt((1 << 10) - 1);

}  // namespace pelmora
