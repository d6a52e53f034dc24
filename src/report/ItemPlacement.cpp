/*
 * Converts an item's millimetres into device dots with the frame's scale, then adds the frame's
 * current dot position. Text records are centred vertically in the item's box and placed across by
 * the item's alignment, using the measured text size. Lines are placed by their two ends, and
 * bitmaps by their top-left corner and height.
 */
#include "report/ItemPlacement.h"

#include "report/ReportRounding.h"

namespace pelmora::report {

std::int32_t SplitPositionOf(const std::string& text)
{
    // Example: "Total due" has its last blank at index 5 and gives 6; " abc" gives 0 because its
    // only blank is the first character.
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string::npos || blank == 0)
        return 0;
    return static_cast<std::int32_t>(blank + 1);
}

namespace {

std::int32_t AlignedX(const TTextItem& item, double textWidth, const TPlacementFrame& f)
{
    switch (item.Alignment) {
    case TTextAlignment::Centred: {
        // Centred text uses the full item width, with no margin.
        const std::int32_t box = RoundEven(item.Width * f.DotsPerMmX);
        return RoundEven(item.X * f.DotsPerMmX + (box - RoundEven(textWidth)) / 2.0) + f.X;
    }
    case TTextAlignment::Right: {
        // Right alignment keeps a 1 mm margin on each side. For example, X 10, width 20, 10
        // dots/mm and a 50-dot text give a box of 180 dots, and the text starts at 240 and ends at
        // 290, which is 1 mm inside the right edge.
        const std::int32_t box = RoundEven((item.Width - 2) * f.DotsPerMmX);
        return RoundEven((item.X + 1) * f.DotsPerMmX + (box - RoundEven(textWidth))) + f.X;
    }
    case TTextAlignment::Left:
    case TTextAlignment::Split:
        break;
    }
    // Left and split texts start 1 mm inside the item's left edge.
    return RoundEven(f.DotsPerMmX * (item.X + 1)) + f.X;
}

}  // namespace

TSpoolText PlaceText(const TTextItem& item, const std::string& text, const TPlacementFrame& f,
                     const TTextMeasure& measure)
{
    const TFontSpec font{item.FontName, item.FontSize, item.Style};
    TSpoolText record;
    const std::int32_t boxHeight = RoundEven(item.Height * f.DotsPerMmY);
    const std::int32_t lineHeight = RoundEven(measure.TextHeight(font));
    // Example: a 5 mm item at 10 dots/mm is 50 dots high, and a 30-dot line sits 10 dots below its
    // top.
    record.Y = RoundEven(item.Y * f.DotsPerMmY + (boxHeight - lineHeight) / 2.0) + f.Y;
    record.X = AlignedX(item, measure.TextWidth(font, text), f);
    record.Width = RoundEven((item.Width - 2) * f.DotsPerMmX);
    record.Colour = item.Colour;
    record.FontName = item.FontName;
    record.FontSize = item.FontSize;
    record.Style = item.Style;
    record.SplitPosition = item.Alignment == TTextAlignment::Split ? SplitPositionOf(text) : 0;
    record.Text = text;
    return record;
}

TSpoolLine PlaceLine(const TLineItem& item, const TPlacementFrame& f)
{
    TSpoolLine line;
    line.Y1 = RoundEven(item.Y * f.DotsPerMmY) + f.Y;
    line.X1 = RoundEven(item.X * f.DotsPerMmX) + f.X;
    line.Y2 = RoundEven((item.Y + item.DY) * f.DotsPerMmY) + f.Y;
    line.X2 = RoundEven((item.X + item.DX) * f.DotsPerMmX) + f.X;
    // A thickness of 1 or 2 gives a 3-dot pen; any other value gives 1.
    line.PenWidth = item.Thickness == 1 || item.Thickness == 2 ? 3 : 1;
    return line;
}

TSpoolBitmap PlaceBitmap(const TTextItem& item, const std::string& name, const TPlacementFrame& f)
{
    TSpoolBitmap bitmap;
    bitmap.Y = RoundEven(item.Y * f.DotsPerMmY) + f.Y;
    // A bitmap starts 1 mm inside the item and at the item's top, with no vertical centring; only
    // its height is set.
    bitmap.X = RoundEven((item.X + 1) * f.DotsPerMmX) + f.X;
    bitmap.Height = RoundEven(item.Height * f.DotsPerMmY);
    bitmap.Name = name;
    return bitmap;
}

}  // namespace pelmora::report
