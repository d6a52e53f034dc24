#pragma once

#include "shell/drawing/CaddEntity.h"
#include "shell/drawing/CaddOptions.h"
#include "shell/drawing/CaddSpatialIndex.h"
#include "shell/drawing/CaddTextLayout.h"
#include "shell/drawing/CaddViewport.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pelmora {

// The drawing of the drawing view without any display: its entities, the extent they cover, the
// view window and its mapping to pixels, and the options the painting follows.
//
// Each Add operation appends the entity when `store` is set and grows the extent when `extend` is
// set; it returns true when the entity is to be shown at once (stored or not) because its colour is
// not negative. A stored entity with a negative colour stays in the drawing without being painted.
class TCaddDocument
{
public:
    TCaddDocument();

    const std::vector<TEntityItem>& Entities() const { return mEntities; }
    const TCaddViewport& Viewport() const { return mViewport; }
    const TWorldRect& Extent() const { return mExtent; }

    void SetBoxSize(QSize size) { mViewport.SetBoxSize(size); }
    void SetWindow(const TWorldRect& window) { mViewport.SetWindow(window); }
    QPoint WorldToScreen(double x, double y) const { return mViewport.WorldToScreen(x, y); }
    QPointF ScreenToWorld(double px, double py) const { return mViewport.ScreenToWorld(px, py); }

    // The extent becomes the view window, and the next point sets it afresh instead of growing it.
    void ResetExtent();
    void ExtendExtent(double x, double y);

    bool AddLine(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2,
                 bool extend, bool store, std::int32_t id, const QString& label = {});
    // The arc through three points; nothing when they lie on one line or its radius is below 0.001.
    bool AddArc(std::int32_t colour, std::uint8_t penStyle, double x1, double y1, double x2, double y2, double x3,
                double y3, bool extend, bool store, std::int32_t id);
    // Centre and a point on the circle; nothing when the radius is below 0.001.
    bool AddCircle(std::int32_t colour, std::uint8_t penStyle, double cx, double cy, double px, double py,
                   bool extend, bool store, std::int32_t id);
    bool AddRect(std::int32_t colour, bool extend, double x1, double y1, double x2, double y2, bool store,
                 std::int32_t id);
    // `height` is a world length when `worldHeight` is set, else pixels; the angle is in radians.
    bool AddText(TTextAlignment alignment, const QString& text, double x, double y, double height, double angle,
                 std::int32_t colour, bool extend, bool store, bool worldHeight, std::int32_t id);

    // Removes every entity and resets the extent.
    void Clear();
    // Removes one entity; the extent stays. An index out of range removes nothing.
    void DeleteEntity(std::size_t index);
    // The view window takes the extent. An empty drawing keeps its window.
    void ZoomToExtents();

    // The entities that may show in `window` (world coordinates), found without looking at each:
    // marks[i] is 1 for each of them, in entity order; returns how many. Each entity reaches as far as
    // it can be painted, a text as if each character were twice as wide as the text is high; a text
    // of a pixel height may show anywhere; an entity of a negative colour shows nowhere.
    std::size_t MarkEntitiesMeeting(const TWorldRect& window, std::vector<std::uint8_t>& marks) const;

    // How wide a line of text is; the view sets the measure of its font, the default estimates.
    void SetTextMeasure(TTextMeasure measure) { mTextMeasure = std::move(measure); }
    const TTextMeasure& TextMeasure() const { return mTextMeasure; }

    // Setting the options as a whole keeps grid steps of at least 1 and snap steps positive.
    void SetGridOptions(const TGridOptions& options);
    void SetSnapOptions(const TSnapOptions& options);
    const TGridOptions& GridOptions() const { return mGrid; }
    const TSnapOptions& SnapOptions() const { return mSnap; }

    bool CartesianAxis = true;
    bool Ortho = false;

private:
    // The points grow the extent when `extend` is set.
    void ExtendExtentIf(bool extend, std::initializer_list<QPointF> points);
    bool Finish(TEntityItem&& item, bool store);

    std::vector<TEntityItem> mEntities;
    // The entities' reaches, made again at the first question after the entities changed.
    mutable TCaddSpatialIndex mIndex;
    mutable bool mIndexStale = true;
    TCaddViewport mViewport;
    TWorldRect mExtent;
    bool mRestartExtent = true;
    TGridOptions mGrid;
    TSnapOptions mSnap;
    TTextMeasure mTextMeasure = EstimateTextWidth;
};

}  // namespace pelmora
