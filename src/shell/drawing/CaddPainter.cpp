/*
 * Paints one view of a drawing: PaintView builds a TViewPainter over the document's viewport,
 * which fills the background, draws the axes and grid dots, then asks the document which entities
 * meet the view box grown by kClipMargin and turns each into screen strokes. Strokes are gathered
 * in TBatches by colour, pen style and width, and are drawn only after every entity has been
 * collected. Texts are kept as pointers into the document's entity vector, so the document must
 * not change during a paint; they are laid out and drawn last, each under its own rotated
 * transform. TFontWidths keeps font metrics for the current pixel height, and the painter's state
 * is saved and restored around the whole paint.
 */
#include "shell/drawing/CaddPainter.h"

#include "model/PlaneGeometry.h"
#include "shell/drawing/CaddDocument.h"
#include "shell/drawing/LineClip.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLine>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

namespace pelmora {

namespace {

constexpr int kMinGridSpacing = 6;  // pixels between grid dots, below which the grid is left out
// Cut ends of long lines fall this far outside the painted box, so they never show as visible line
// ends.
constexpr int kClipMargin = 10;     // lines are cut to the box grown by this on every side
constexpr int kRectanglePenWidth = 2;
constexpr int kMinLegibleText = 4;  // texts fewer pixels high would be smudges: they are left out
const QColor kAxisColour = Qt::gray;
const QColor kGridColour = Qt::white;

QFont DrawingFont(int pixelHeight)
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(QFont::Normal);
    // The pixel size is kept at 1 or more, because QFont rejects pixel sizes below 1.
    font.setPixelSize(std::max(pixelHeight, 1));
    return font;
}

// Stored pen styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none.
Qt::PenStyle QtPenStyle(std::uint8_t style)
{
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine, Qt::NoPen};
    // Any index past the table draws solid: a stored 9 gives Qt::SolidLine.
    return style < std::size(styles) ? styles[style] : Qt::SolidLine;
}

// The key of one batch. Width is part of it, so 2-pixel rectangles never share a batch with
// 1-pixel lines of the same colour and style.
struct TStrokeKey
{
    std::int32_t Colour = 0;
    std::uint8_t PenStyle = 0;
    int Width = 1;
    bool operator==(const TStrokeKey&) const = default;
};

struct TArcStroke
{
    // The square of the whole circle, which is what QPainter::drawArc takes.
    QRect Box;
    int Start = 0;  // sixteenths of a degree, counter-clockwise from three o'clock
    int Span = 0;
};

// The strokes of one colour and pen, drawn together.
struct TStrokeBatch
{
    TStrokeKey Key;
    QVector<QLine> Lines;
    QVector<QPoint> Points;
    QVector<QRect> Ellipses;
    QVector<QRect> Rectangles;
    QVector<TArcStroke> Arcs;
};

// Hands out one batch per key. New keys are added at the end, so Draw runs the batches in the
// order their first entity came, and mLast lets runs of entities with the same key skip the linear
// search.
class TBatches
{
public:
    TStrokeBatch& For(const TStrokeKey& key)
    {
        if (mLast && mLast->Key == key)
            return *mLast;
        auto found = std::find_if(mBatches.begin(), mBatches.end(), [&](const auto& b) { return b.Key == key; });
        if (found == mBatches.end()) {
            // Pushing onto a deque leaves references to existing batches valid, so mLast and
            // references handed out earlier stay usable.
            mBatches.push_back(TStrokeBatch{key, {}, {}, {}, {}, {}});
            mLast = &mBatches.back();
        } else {
            mLast = &*found;
        }
        return *mLast;
    }

    // Each batch is drawn under one pen, in a fixed order of kinds: lines, points, ellipses,
    // rectangles, then arcs. Within a batch, entity order therefore holds only within a kind.
    void Draw(QPainter& painter) const
    {
        painter.setBrush(Qt::NoBrush);
        for (const TStrokeBatch& batch : mBatches) {
            QPen pen(EntityColour(batch.Key.Colour), batch.Key.Width, QtPenStyle(batch.Key.PenStyle));
            painter.setPen(pen);
            painter.drawLines(batch.Lines);
            // Points hold lines whose two ends rounded to the same pixel.
            painter.drawPoints(batch.Points.data(), static_cast<int>(batch.Points.size()));
            for (const QRect& box : batch.Ellipses)
                painter.drawEllipse(box);
            for (const QRect& box : batch.Rectangles)
                painter.drawRect(box);
            for (const TArcStroke& arc : batch.Arcs)
                painter.drawArc(arc.Box, arc.Start, arc.Span);
        }
    }

private:
    std::deque<TStrokeBatch> mBatches;  // a deque keeps the batches in place as it grows
    TStrokeBatch* mLast = nullptr;
};

// Text widths for one paint, with the metrics of each pixel height made once.
class TFontWidths
{
public:
    double operator()(const QString& line, int pixelHeight)
    {
        return Metrics(pixelHeight).horizontalAdvance(line);
    }
    // Only the metrics of the latest height are kept, so texts that alternate between two heights
    // rebuild them on every switch.
    const QFontMetricsF& Metrics(int pixelHeight)
    {
        if (!mMetrics || mHeight != pixelHeight) {
            mMetrics.emplace(DrawingFont(pixelHeight));
            mHeight = pixelHeight;
        }
        return *mMetrics;
    }

private:
    std::optional<QFontMetricsF> mMetrics;
    int mHeight = 0;
};

class TViewPainter
{
public:
    // The box starts at the device origin with the viewport's size. The clip box is the same box
    // grown by kClipMargin on every side, in floating point.
    TViewPainter(QPainter& painter, const TCaddDocument& document)
        : mPainter(painter), mDocument(document), mView(document.Viewport()),
          mBox(QPoint(0, 0), document.Viewport().BoxSize()),
          mClipBox(QRectF(mBox).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin))
    {
    }

    // Order matters: background, axes and grid lie beneath the strokes, texts lie over them, and
    // the caption comes last. Antialiasing is off, so one-pixel lines and dots land on whole
    // pixels.
    void Paint(const QColor& background, const QString& caption)
    {
        mPainter.save();
        mPainter.setRenderHint(QPainter::Antialiasing, false);
        mPainter.fillRect(mBox, background);
        if (mDocument.CartesianAxis)
            PaintAxes();
        PaintGrid();
        CollectShown();
        mBatches.Draw(mPainter);
        PaintTexts();
        if (!caption.isEmpty()) {
            // The caption uses the palette's window colour; its top sits 5 pixels from the top and
            // left edges.
            mPainter.setPen(QPalette().color(QPalette::Window));
            mPainter.drawText(5, 5 + mPainter.fontMetrics().ascent(), caption);
        }
        mPainter.restore();
    }

private:
    void PaintAxes()
    {
        const QPoint origin = mView.WorldToScreen(0.0, 0.0);
        mPainter.setPen(QPen(kAxisColour, 1, Qt::SolidLine));
        // Each axis is drawn only when the origin's screen coordinate falls inside the box: with
        // the origin at x = -3, the vertical axis is skipped.
        if (origin.y() >= 0 && origin.y() < mBox.height())
            mPainter.drawLine(0, origin.y(), mBox.width(), origin.y());
        if (origin.x() >= 0 && origin.x() < mBox.width())
            mPainter.drawLine(origin.x(), 0, origin.x(), mBox.height());
    }

    void PaintGrid()
    {
        const TGridOptions& grid = mDocument.GridOptions();
        const double stepX = grid.GridStepX;
        const double stepY = grid.GridStepY;
        // The negated tests also reject steps that are not a number.
        if (!grid.DrawGrid || !(stepX > 0) || !(stepY > 0))
            return;
        // Dots too close together are skipped: a step of 1 at 5 pixels per unit gives 5 < 6, so no
        // grid is drawn.
        if (stepX * std::abs(mView.ScaleX()) < kMinGridSpacing || stepY * std::abs(mView.ScaleY()) < kMinGridSpacing)
            return;
        const QPointF low = mView.ScreenToWorld(0, mBox.height());
        const QPointF high = mView.ScreenToWorld(mBox.width(), 0);
        QVector<QPoint> dots;
        // Each loop starts at the first multiple of the step at or above the low side. With low.x
        // = -2.5 and a step of 1, i starts at -2.
        for (double i = std::ceil(low.x() / stepX); i * stepX <= high.x(); ++i)
            for (double j = std::ceil(low.y() / stepY); j * stepY <= high.y(); ++j) {
                const QPoint dot = mView.WorldToScreen(i * stepX, j * stepY);
                // A dot is kept only when its rounded pixel lies inside the box.
                if (mBox.contains(dot))
                    dots.push_back(dot);
            }
        mPainter.setPen(QPen(kGridColour, 1));
        mPainter.drawPoints(dots.data(), static_cast<int>(dots.size()));
    }

    // The entities that may show in the clip box; the others are not looked at, so a view zoomed into
    // a large drawing costs what it shows.
    void CollectShown()
    {
        const QPointF low = mView.ScreenToWorld(mClipBox.left(), mClipBox.bottom());
        const QPointF high = mView.ScreenToWorld(mClipBox.right(), mClipBox.top());
        // Taking the min and max of the two corners keeps the window well formed whichever way the
        // view's axes point.
        const TWorldRect window{std::max(low.x(), high.x()), std::max(low.y(), high.y()), std::min(low.x(), high.x()),
                                std::min(low.y(), high.y())};
        std::vector<std::uint8_t> shown;
        mDocument.MarkEntitiesMeeting(window, shown);
        const std::vector<TEntityItem>& entities = mDocument.Entities();
        // entities[i] is collected only when its mark is set.
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (shown[i])
                Collect(entities[i]);
    }

    void Collect(const TEntityItem& item)
    {
        // Entities of negative colour are never collected.
        if (item.Colour < 0)
            return;
        switch (item.Kind) {
        case TEntityKind::Line: CollectLine(item); break;
        case TEntityKind::Arc: CollectArc(item); break;
        case TEntityKind::Circle: CollectCircle(item); break;
        case TEntityKind::Rectangle: CollectRectangle(item); break;
        // Texts are only remembered here, so that PaintTexts draws them after every stroke.
        case TEntityKind::Text: mTexts.push_back(&item); break;
        }
    }

    TStrokeBatch& BatchOf(const TEntityItem& item, int width = 1)
    {
        return mBatches.For({item.Colour, item.PenStyle, width});
    }

    void CollectLine(const TEntityItem& item)
    {
        QLineF line(mView.WorldToScreenF(item.P1x, item.P1y), mView.WorldToScreenF(item.P2x, item.P2y));
        // The line is cut in floating point before it is rounded; a line that misses the clip box
        // is dropped.
        if (!ClipLine(line, mClipBox))
            return;
        const QPoint start(SafePixel(line.x1()), SafePixel(line.y1()));
        const QPoint end(SafePixel(line.x2()), SafePixel(line.y2()));
        TStrokeBatch& batch = BatchOf(item);
        if (start == end)
            batch.Points.push_back(start);
        else
            batch.Lines.push_back(QLine(start, end));
    }

    // The square around a pixel circle, or none when the circle misses the box.
    std::optional<QRect> CircleBox(QPoint centre, double radius) const
    {
        // The pixel radius is rounded. The circle is dropped when it reaches
        // TCaddViewport::kPixelLimit or its square misses the clip box. A circle that encloses the
        // whole view still meets the box, so it is drawn.
        const int r = SafePixel(radius);
        const QRect box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        if (r >= TCaddViewport::kPixelLimit || !box.intersects(mClipBox.toAlignedRect()))
            return std::nullopt;
        return box;
    }

    void CollectCircle(const TEntityItem& item)
    {
        const QPoint centre = mView.WorldToScreen(item.P1x, item.P1y);
        const QPointF onCircle = mView.WorldToScreenF(item.P2x, item.P2y);
        // The radius is measured on screen from the rounded centre to P2's point: a centre at
        // (100, 100) and P2 at (103, 104) give 5 pixels.
        if (const auto box = CircleBox(centre, std::hypot(onCircle.x() - centre.x(), onCircle.y() - centre.y())))
            BatchOf(item).Ellipses.push_back(*box);
    }

    void CollectArc(const TEntityItem& item)
    {
        const auto circle =
            CircleFrom3Points(TPointXYZ{item.P1x, item.P1y}, TPointXYZ{item.P2x, item.P2y}, TPointXYZ{item.P3x, item.P3y});
        // Without a circle through the three points, nothing is drawn.
        if (!circle)
            return;
        const QPoint centre = mView.WorldToScreen(circle->Centre.X, circle->Centre.Y);
        // The world radius becomes pixels through the x scale only.
        const auto box = CircleBox(centre, circle->Radius * std::abs(mView.ScaleX()));
        if (!box)
            return;
        // This factor converts radians to sixteenths of a degree, about 916.7 per radian.
        constexpr double sixteenths = 16 * 180 / std::numbers::pi;
        const double start = circle->Angles[0];
        // The counter-clockwise turn from the first point to the third, in [0, 2π); adding 4π
        // keeps fmod's argument positive. For a start of 170° and an end of -170°, the span is
        // 20°.
        double span = std::fmod(circle->Angles[2] - start + 4 * std::numbers::pi, 2 * std::numbers::pi);
        if (item.A < 0)  // clockwise
            span -= 2 * std::numbers::pi;
        BatchOf(item).Arcs.push_back(
            {*box, static_cast<int>(std::lround(start * sixteenths)), static_cast<int>(std::lround(span * sixteenths))});
    }

    void CollectRectangle(const TEntityItem& item)
    {
        const QPoint a = mView.WorldToScreen(item.P1x, item.P1y);
        const QPoint b = mView.WorldToScreen(item.P2x, item.P2y);
        // Corners are clamped one pixel inside the box. A rectangle that reaches past the view
        // shows its cut sides along the edge.
        const int left = std::max(std::min(a.x(), b.x()), 1);
        const int top = std::max(std::min(a.y(), b.y()), 1);
        const int right = std::min(std::max(a.x(), b.x()), mBox.width() - 1);
        const int bottom = std::min(std::max(a.y(), b.y()), mBox.height() - 1);
        // A rectangle wholly outside becomes inverted: both x at -50 give left 1 and right -50, so
        // it is skipped.
        if (left > right || top > bottom)
            return;
        BatchOf(item, kRectanglePenWidth).Rectangles.push_back(QRect(QPoint(left, top), QPoint(right, bottom)));
    }

    void PaintTexts()
    {
        if (mTexts.empty())
            return;
        TFontWidths widths;
        // LayoutText measures lines through the same cached metrics that the painting uses.
        const TTextMeasure measure = [&widths](const QString& line, int height) { return widths(line, height); };
        // Each text's transform is built from this base, so rotations never stack up from one text
        // to the next.
        const QTransform base = mPainter.transform();
        for (const TEntityItem* item : mTexts) {
            if (TextPixelHeight(*item, mView) < kMinLegibleText)
                continue;
            const TTextLayout layout = LayoutText(*item, mView, measure);
            const QPoint anchor = mView.WorldToScreen(item->P1x, item->P1y);
            // No part of the laid-out text lies farther from the anchor than its widest line and
            // total height combined, at any angle or alignment. A square of this half side that
            // misses the box lets the text be skipped.
            const double reach = std::hypot(layout.WidestLine, layout.PixelHeight * layout.Lines.size());
            if (!QRectF(anchor.x() - reach, anchor.y() - reach, 2 * reach, 2 * reach).intersects(QRectF(mBox)))
                continue;
            mPainter.setFont(DrawingFont(layout.PixelHeight));
            mPainter.setPen(EntityColour(item->Colour));
            QTransform at = base;
            at.translate(anchor.x(), anchor.y());
            // The angle is negated because QTransform::rotate turns clockwise on a screen whose y
            // grows downward.
            at.rotate(-layout.AngleDegrees);
            mPainter.setTransform(at);
            const double descent = widths.Metrics(layout.PixelHeight).descent();
            for (qsizetype i = 0; i < layout.Lines.size(); ++i)
                mPainter.drawText(QPointF(-layout.Shift, -descent - i * layout.PixelHeight), layout.Lines[i]);
        }
        // Puts back the untouched base transform once all texts are drawn.
        mPainter.setTransform(base);
    }

    QPainter& mPainter;
    const TCaddDocument& mDocument;
    const TCaddViewport& mView;
    const QRect mBox;
    const QRectF mClipBox;
    TBatches mBatches;
    std::vector<const TEntityItem*> mTexts;
};

}  // namespace

QColor EntityColour(std::int32_t colour)
{
    // The low byte is red: 0x0000FF gives (255, 0, 0). Bits above the third byte are masked off.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

double FontTextWidth(const QString& line, int pixelHeight)
{
    // Builds fresh metrics on every call, unlike the per-paint cache in TFontWidths.
    return QFontMetricsF(DrawingFont(pixelHeight)).horizontalAdvance(line);
}

void PaintView(QPainter& painter, const TCaddDocument& document, const QColor& background, const QString& caption)
{
    TViewPainter(painter, document).Paint(background, caption);
}

}  // namespace pelmora
