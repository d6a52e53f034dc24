#pragma once

// Layouts whose lines of a point depend on the point and the subtype alone, between fixed header and
// trailer lines: most record layouts of the writer are one row of such a table.

#include "recorder/RecordWriter.h"

#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

struct TSimpleLayout
{
    int FormatType = 0;
    void (*WritePoint)(const TWritePoint& point, int subtype, TRecordText& text) = nullptr;
    std::string_view Header = {};   // a line (or lines, CR LF between them) before the points, when not empty
    std::string_view Trailer = {};  // a line after the points, when not empty
    bool FramesPointsOnly = false;  // header and trailer only when there is a point
};

// Registers every row as the writer of its format type.
void RegisterSimpleLayouts(std::span<const TSimpleLayout> rows, std::vector<TRecordWriterEntry>& table);

}  // namespace pelmora
