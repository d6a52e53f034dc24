#pragma once

#include <QString>

#include <cstdint>

namespace pelmora {

// The kinds of entity a drawing holds.
enum class TEntityKind : std::uint8_t { Line = 1, Arc = 2, Circle = 3, Rectangle = 4, Text = 5 };

// Text alignment: the anchor is the left end, the middle or the right end of the text's lower edge.
enum class TTextAlignment : std::uint8_t { Left = 0, Centre = 1, Right = 2 };

// Colours are 0x00BBGGRR values, as the frames give them (255 is pure red).
inline constexpr std::int32_t kColourRed = 0x0000FF;
inline constexpr std::int32_t kColourWhite = 0xFFFFFF;

// One entity of the drawing, in world coordinates. What the points hold depends on the kind:
//   line       P1 start, P2 end, Text an optional label
//   arc        P1, P2, P3 the three points it passes, A the signed sagitta from P1 to P3
//   circle     P1 centre, P2 the given point on the circle, A the radius
//   rectangle  P1 and P2 opposite corners
//   text       P1 anchor, P2 and P3 opposite corners of the drawn text, A angle (radians), B height
struct TEntityItem
{
    TEntityKind Kind = TEntityKind::Line;
    double P1x = 0.0, P1y = 0.0;
    double P2x = 0.0, P2y = 0.0;
    double P3x = 0.0, P3y = 0.0;
    double A = 0.0;
    double B = 0.0;
    QString Text;
    std::int32_t Colour = kColourRed;
    TTextAlignment Alignment = TTextAlignment::Left;
    std::uint8_t PenStyle = 0;  // Qt::PenStyle - 1: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    std::int32_t Id = 0;        // the owner's key, handed back by the snap and info events
    bool WorldHeight = true;    // text only: B is a world length, else pixels
};

}  // namespace pelmora
