#pragma once

#include <Qt>
#include <QString>

namespace pelmora {

// The sort state a column shows in its heading.
enum class TSortPicture { None, Up, Down };

// What the grid keeps of one data column. The grid holds no cell values: those come from the owner.
struct TGridColumn
{
    QString Heading;
    int Width = 64;
    bool Visible = true;
    bool ReadOnly = false;
    bool Is3D = false;  // drawn like a heading (the numbered row bar)
    QString MaskName;   // one of the grid masks, empty for free text
    Qt::Alignment Alignment = Qt::AlignLeft;
    int MaxLength = 0;  // 0: no limit
    bool ComboList = false;  // the cell editor is a drop-down list of the owner's codes
    TSortPicture SortPicture = TSortPicture::None;
    bool Filtered = false;  // a filter condition holds on the column: its heading is marked
};

}  // namespace pelmora
