/*
 * Keeps the drawing's entities, the world extent they cover and the view that maps it to pixels.
 * AddArc and AddCircle first refuse circles that are degenerate or too small. Each Add method
 * grows the extent when asked and builds its item with NewItem. It then hands the item to Finish,
 * which stores it and marks the spatial index stale. MarkEntitiesMeeting rebuilds that index from
 * each entity's painted box only at the first question after a change, so adding, deleting or
 * clearing entities does no index work. The extent expects ResetExtent before its first point; the
 * constructor and Clear both call it.
 */
#include "shell/drawing/CaddDocument.h"

#include "model/PlaneGeometry.h"

#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pelmora {

namespace {

// Arcs and circles whose radius is below this are refused.
constexpr double kSmallestRadius = 0.001;
// No character of the drawing's font is wider than this many times the height of its text.
constexpr double kWidestCharacter = 2.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TWorldRect BoxAround(std::initializer_list<QPointF> points)
{
    // The box starts empty, each maximum at minus infinity and each minimum at plus infinity, so
    // the first point sets all four sides.
    TWorldRect box{-kInfinity, -kInfinity, kInfinity, kInfinity};
    for (const QPointF& p : points) {
        // When a coordinate is NaN, std::max and std::min keep the current bound, so that
        // coordinate adds nothing.
        box.MaxX = std::max(box.MaxX, p.x());
        box.MaxY = std::max(box.MaxY, p.y());
        box.MinX = std::min(box.MinX, p.x());
        box.MinY = std::min(box.MinY, p.y());
    }
    return box;
}

TWorldRect Square(double x, double y, double half)
{
    // Maxima come first. Example: (10, 5) with half 2 gives MaxX 12, MaxY 7, MinX 8, MinY 3.
    return {x + half, y + half, x - half, y - half};
}

// How far a text can reach from its anchor, turned any way: its lines (split as LayoutText splits them)
// at their widest, and one height more than their count for the letters that rise above or hang
// below a line.
double TextReach(const TEntityItem& text)
{
    // Only the two-character pair newline then carriage return splits lines. Example: "AB" + pair
    // + "CDE" at height 2 gives 2 lines, longest 3. The width is then 2·2·3 = 12, the height 2·3 =
    // 6, and the reach hypot(12, 6) ≈ 13.4.
    const QStringView breakMark = u"\n\r";
    const QStringView all = text.Text;
    qsizetype lines = 1;
    qsizetype longest = 0;
    for (qsizetype start = 0;;) {
        const qsizetype end = all.indexOf(breakMark, start);
        longest = std::max(longest, (end < 0 ? all.size() : end) - start);
        if (end < 0)
            break;
        ++lines;
        start = end + breakMark.size();
    }
    // A negative height still measures as its size.
    const double height = std::abs(text.B);
    const double widest = kWidestCharacter * height * static_cast<double>(longest);
    // The diagonal of the text's box bounds its distance from the anchor for any alignment and any
    // turn.
    return std::hypot(widest, height * static_cast<double>(lines + 1));
}

// The world box in which an entity can be painted: empty (its minimum above its maximum) for one that
// is never painted, unbounded for one that may be painted anywhere. Coordinates that are not numbers
// are left out: what lies there is never painted.
TWorldRect PaintedBox(const TEntityItem& item)
{
    constexpr TWorldRect kNowhere{-kInfinity, -kInfinity, kInfinity, kInfinity};
    constexpr TWorldRect kAnywhere{kInfinity, kInfinity, -kInfinity, -kInfinity};
    // A negative colour is never painted, so the entity gets the empty box.
    if (item.Colour < 0)
        return kNowhere;
    switch (item.Kind) {
    case TEntityKind::Line:
    case TEntityKind::Rectangle: return BoxAround({{item.P1x, item.P1y}, {item.P2x, item.P2y}});
    // A circle's radius is kept in A.
    case TEntityKind::Circle: return Square(item.P1x, item.P1y, std::abs(item.A));
    case TEntityKind::Arc: {
        const auto circle = CircleFrom3Points(TPointXYZ{item.P1x, item.P1y}, TPointXYZ{item.P2x, item.P2y},
                                              TPointXYZ{item.P3x, item.P3y});
        // Three points on one line give no circle, and then the box is empty.
        return circle ? Square(circle->Centre.X, circle->Centre.Y, circle->Radius) : kNowhere;
    }
    // A text sized in pixels covers more or less of the world as the zoom changes, so it may reach
    // anywhere.
    case TEntityKind::Text: return item.WorldHeight ? Square(item.P1x, item.P1y, TextReach(item)) : kAnywhere;
    }
    return kAnywhere;
}

// An entity of `kind` with its first two points and what every kind carries.
TEntityItem NewItem(TEntityKind kind, std::int32_t colour, std::int32_t id, double x1, double y1, double x2 = 0.0,
                    double y2 = 0.0)
{
    TEntityItem item;
    item.Kind = kind;
    item.P1x = x1;
    item.P1y = y1;
    item.P2x = x2;
    item.P2y = y2;
    item.Colour = colour;
    item.Id = id;
    return item;
}

}  // namespace

TCaddDocument::TCaddDocument()
{
    ResetExtent();
}

void TCaddDocument::ResetExtent()
{
    // Once the extent equals the window, zooming to extents before any point is added leaves the
    // view unchanged.
    mExtent = mViewport.Window();
    mRestartExtent = true;
    mViewport.ComputeView();
}

void TCaddDocument::ExtendExtent(double x, double y)
{
    if (mRestartExtent) {
        // The first point after a reset makes a box of zero size at that point.
        mExtent = {x, y, x, y};
        mRestartExtent = false;
        return;
    }
    mExtent.MaxX = std::max(mExtent.MaxX, x);
    mExtent.MaxY = std::max(mExtent.MaxY, y);
    mExtent.MinX = std::min(mExtent.MinX, x);
    mExtent.MinY = std::min(mExtent.MinY, y);
}

void TCaddDocument::ExtendExtentIf(bool extend, std::initializer_list<QPointF> points)
{
    if (extend)
        for (const QPointF& point : points)
            ExtendExtent(point.x(), point.y());
}

bool TCaddDocument::Finish(TEntityItem&& item, bool store)
{
    // Read before the item is moved into the list.
    const bool shown = item.Colour >= 0;
    if (store) {
        mEntities.push_back(std::move(item));
        // The next MarkEntitiesMeeting rebuilds the index to include the new entity.
        mIndexStale = true;
    }
    return shown;
}

bool TCaddDocument::AddLine(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2,
                            bool extend, bool store, std::int32_t id, const QString& label)
{
    ExtendExtentIf(extend, {{x1, y1}, {x2, y2}});
    TEntityItem item = NewItem(TEntityKind::Line, colour, id, x1, y1, x2, y2);
    item.Text = label;
    item.PenStyle = penStyle;
    return Finish(std::move(item), store);
}

bool TCaddDocument::AddArc(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2,
                           double x3, double y3, bool extend, bool store, std::int32_t id)
{
    const TPointXYZ p1{x1, y1}, p2{x2, y2}, p3{x3, y3};
    const auto circle = CircleFrom3Points(p1, p2, p3);
    if (!circle || circle->Radius < kSmallestRadius)
        return false;
    ExtendExtentIf(extend, {{x1, y1}, {x2, y2}, {x3, y3}});
    // The arc runs counter-clockwise from P1 to P3 when P2 lies on that way round.
    const auto& a = circle->Angles;
    // Adding two turns keeps the dividend positive. Example: angles 0, 3π/2 and π give toMiddle
    // 3π/2 > toEnd π, so going counter-clockwise from P1 reaches P3 before P2, and the arc runs
    // clockwise.
    const double toMiddle = std::fmod(a[1] - a[0] + 4 * std::numbers::pi, 2 * std::numbers::pi);
    const double toEnd = std::fmod(a[2] - a[0] + 4 * std::numbers::pi, 2 * std::numbers::pi);
    const bool clockwise = toMiddle > toEnd;
    TEntityItem item = NewItem(TEntityKind::Arc, colour, id, x1, y1, x2, y2);
    item.P3x = x3;
    item.P3y = y3;
    item.A = ArcSagitta(circle->Centre, p1, p3, clockwise);
    item.PenStyle = penStyle;
    return Finish(std::move(item), store);
}

bool TCaddDocument::AddCircle(std::int32_t colour, std::uint8_t penStyle, double cx, double cy, double px, double py,
                              bool extend, bool store, std::int32_t id)
{
    const double radius = std::hypot(px - cx, py - cy);
    // Written as a negation so that a NaN radius is refused as well.
    if (!(radius >= kSmallestRadius))
        return false;
    // The extent takes the circle's bounding square, not just its centre and the given point.
    ExtendExtentIf(extend, {{cx - radius, cy - radius}, {cx + radius, cy + radius}});
    TEntityItem item = NewItem(TEntityKind::Circle, colour, id, cx, cy, px, py);
    item.A = radius;
    item.PenStyle = penStyle;
    return Finish(std::move(item), store);
}

bool TCaddDocument::AddRect(std::int32_t colour, bool extend, double x1, double y1, double x2, double y2, bool store,
                            std::int32_t id)
{
    ExtendExtentIf(extend, {{x1, y1}, {x2, y2}});
    return Finish(NewItem(TEntityKind::Rectangle, colour, id, x1, y1, x2, y2), store);
}

bool TCaddDocument::AddText(TTextAlignment alignment, const QString& text, double x, double y, double height,
                            double angle, std::int32_t colour, bool extend, bool store, bool worldHeight,
                            std::int32_t id)
{
    TEntityItem item = NewItem(TEntityKind::Text, colour, id, x, y);
    item.A = angle;
    item.B = height;
    item.Text = text;
    item.Alignment = alignment;
    item.WorldHeight = worldHeight;
    ExtendExtentIf(extend, {{x, y}});
    // Only a text that is shown and stored gets a measured box; otherwise P2 and P3 stay zero.
    if (colour >= 0 && store) {
        // The drawn box, at the scale of the moment, in world coordinates.
        const TTextLayout layout = LayoutText(item, mViewport, mTextMeasure);
        // The layout's corners are pixel offsets from the anchor's screen position; adding them
        // and mapping back gives the box's corners in world coordinates.
        const QPointF anchor = mViewport.WorldToScreenF(x, y);
        const QPointF first = mViewport.ScreenToWorld(anchor.x() + layout.LowerLeft.x(), anchor.y() + layout.LowerLeft.y());
        const QPointF second =
            mViewport.ScreenToWorld(anchor.x() + layout.UpperRight.x(), anchor.y() + layout.UpperRight.y());
        item.P2x = first.x();
        item.P2y = first.y();
        item.P3x = second.x();
        item.P3y = second.y();
        // The measured box grows the extent too, not just the anchor.
        ExtendExtentIf(extend, {first, second});
    }
    return Finish(std::move(item), store);
}

void TCaddDocument::Clear()
{
    mEntities.clear();
    mIndexStale = true;
    ResetExtent();
}

void TCaddDocument::DeleteEntity(std::size_t index)
{
    if (index < mEntities.size()) {
        // Every later entity moves down one place, so its index drops by one.
        mEntities.erase(mEntities.begin() + static_cast<std::ptrdiff_t>(index));
        mIndexStale = true;
    }
}

std::size_t TCaddDocument::MarkEntitiesMeeting(const TWorldRect& window, std::vector<std::uint8_t>& marks) const
{
    // Rebuilding only here lets this const method reuse the mutable index across questions until
    // the entities change.
    if (mIndexStale) {
        std::vector<TWorldRect> boxes;
        boxes.reserve(mEntities.size());
        for (const TEntityItem& item : mEntities)
            boxes.push_back(PaintedBox(item));
        mIndex.Build(std::move(boxes));
        mIndexStale = false;
    }
    return mIndex.Mark(window, marks);
}

void TCaddDocument::ZoomToExtents()
{
    // After a reset with no points the extent is still the old window, so the view stays where it
    // was.
    mViewport.SetWindow(mExtent);
}

void TCaddDocument::SetGridOptions(const TGridOptions& options)
{
    mGrid = options;
    // Example: a step of 0.5 becomes 1.
    mGrid.GridStepX = std::max(mGrid.GridStepX, 1.0F);
    mGrid.GridStepY = std::max(mGrid.GridStepY, 1.0F);
}

void TCaddDocument::SetSnapOptions(const TSnapOptions& options)
{
    mSnap = options;
    // Example: a step of -2 becomes 2.
    mSnap.SnapStepX = std::abs(mSnap.SnapStepX);
    mSnap.SnapStepY = std::abs(mSnap.SnapStepY);
}

}  // namespace pelmora
