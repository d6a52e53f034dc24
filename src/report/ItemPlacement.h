#pragma once

// Placement of one definition item at the current position: millimetres become device dots.

#include "report/ReportDefinition.h"
#include "report/SpoolFile.h"
#include "report/TextMeasure.h"

#include <cstdint>
#include <string>

namespace pelmora::report {

// Dots per millimetre and the current position (dots) of the layout.
struct TPlacementFrame
{
    double DotsPerMmX = 0;
    double DotsPerMmY = 0;
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// The text record of `item` printing `text`: vertically centred in the item's height, aligned in its width.
TSpoolText PlaceText(const TTextItem& item, const std::string& text, const TPlacementFrame& frame,
                     const TTextMeasure& measure);
TSpoolLine PlaceLine(const TLineItem& item, const TPlacementFrame& frame);
TSpoolBitmap PlaceBitmap(const TTextItem& item, const std::string& name, const TPlacementFrame& frame);

// 1-based position of the last blank of a split text; 0 when there is none or it is the first character.
std::int32_t SplitPositionOf(const std::string& text);

}  // namespace pelmora::report
