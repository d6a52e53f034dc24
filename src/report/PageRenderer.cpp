/*
 * Draws one spooled page's text, line and bitmap records on a QPainter in record order, so later
 * records paint over earlier ones. Positions are multiplied by the options' Scale, vertical ones
 * also by Aspect, and font sizes by FontScale. RenderRecords saves and restores the painter round
 * the whole page, so the caller's pen, font and clip come back as they were.
 */
#include "report/PageRenderer.h"

#include "report/ReportFont.h"
#include "report/ReportRounding.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pelmora::report {
namespace {

QColor ColourOf(std::uint32_t rgb)
{
    // Red is the low byte, then green, then blue; the top byte is dropped.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

void DrawTextAt(QPainter& painter, int x, int top, const QString& text)
{
    painter.drawText(QPointF(x, top + painter.fontMetrics().ascent()), text);
}

void RenderText(QPainter& painter, const TSpoolText& record, const TRenderOptions& o)
{
    const int left = Truncate(record.X * o.Scale);
    const int top = Truncate(record.Y * o.Scale * o.Aspect);
    const int boxWidth = Truncate(record.Width * o.Scale);
    const QRect box(left, top, boxWidth, Truncate(record.Width * o.Scale * o.Aspect));
    QFont font = MakeReportFont({record.FontName, Truncate(record.FontSize * o.FontScale), record.Style});
    painter.setFont(font);
    painter.setPen(ColourOf(record.Colour));
    const QString text = DecodeReportText(record.Text, o.Charset);
    const int x = RoundEven(record.X * o.Scale);
    const int y = RoundEven(record.Y * o.Scale * o.Aspect);
    // A split position of zero or less draws the text once, clipped to the record's box.
    if (record.SplitPosition <= 0) {
        if (box.isEmpty())
            return;  // a box of no width shows nothing
        painter.save();
        painter.setClipRect(box);
        DrawTextAt(painter, x, y, text);
        painter.restore();
        return;
    }
    const QString leftPart = text.left(record.SplitPosition - 1);
    const QString rightPart = text.mid(record.SplitPosition);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const int leftWidth = RoundEven(metrics.horizontalAdvance(leftPart));
    const int rightWidth = RoundEven(metrics.horizontalAdvance(rightPart));
    const int width = RoundEven(record.Width * o.Scale);
    DrawTextAt(painter, x, y, leftPart);
    // The character at index SplitPosition - 1 is in neither part, and the right part moves right
    // so both parts span the box: with width 200, a left part of 60 and a right part of 40, the
    // right part starts at x + 160.
    DrawTextAt(painter, x + leftWidth + std::max(0, width - leftWidth - rightWidth), y, rightPart);
}

void RenderLine(QPainter& painter, const TSpoolLine& line, const TRenderOptions& o)
{
    QPen pen(Qt::black);
    // Half is added before truncating, and the floor of 1 keeps thin lines visible: width 1 at
    // scale 0.3 gives 0.8, which truncates to 0 and is drawn as 1.
    pen.setWidth(std::max(1, Truncate(o.Scale * line.PenWidth + 0.5)));
    painter.setPen(pen);
    painter.drawLine(QPoint(Truncate(o.Scale * line.X1), Truncate(o.Scale * line.Y1 * o.Aspect)),
                     QPoint(Truncate(o.Scale * line.X2), Truncate(o.Scale * line.Y2 * o.Aspect)));
}

void RenderBitmap(QPainter& painter, const TSpoolBitmap& bitmap, const TRenderOptions& o)
{
    if (!o.LoadBitmap)
        return;
    const QImage picture = o.LoadBitmap(DecodeReportText(bitmap.Name, o.Charset));
    if (picture.isNull() || picture.height() <= 0)
        return;
    // `k` fits the picture to the record's height, and the width keeps the picture's own
    // proportions.
    const double k = static_cast<double>(bitmap.Height) / picture.height();
    const int left = Truncate(o.Scale * bitmap.X) - 1;
    const int top = Truncate(o.Scale * bitmap.Y * o.Aspect) - 1;
    const QRect target(QPoint(left, top), QPoint(left + Truncate(o.Scale * picture.width() * k) + 1,
                                                 top + Truncate(o.Scale * picture.height() * o.Aspect * k) + 1));
    painter.fillRect(target, painter.brush());
    painter.drawImage(target, picture);
}

}  // namespace

void RenderRecords(QPainter& painter, const std::vector<TSpoolRecord>& records, const TRenderOptions& options)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A record that is neither a text nor a line is read as a bitmap.
    for (const TSpoolRecord& record : records) {
        if (const auto* text = std::get_if<TSpoolText>(&record))
            RenderText(painter, *text, options);
        else if (const auto* line = std::get_if<TSpoolLine>(&record))
            RenderLine(painter, *line, options);
        else
            RenderBitmap(painter, std::get<TSpoolBitmap>(record), options);
    }
    painter.restore();
}

}  // namespace pelmora::report
