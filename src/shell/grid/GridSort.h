#pragma once

#include "GridColumn.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <utility>
#include <vector>

namespace pelmora {

// Sorting the shown rows by one column, and the heading-click cycle that drives it.
//
// The sort permutes display positions only; data rows keep their numbers. Its comparison mixes numbers
// and texts (a cell that does not read as a number compares as text even in a numeric column), which is
// no strict weak order, so the sort is our own quicksort and not std::sort: where equal or incomparable
// keys end up is part of its result.

// The tolerant number parse of the grid: the user's decimal separator first, then, on the trimmed
// text, the point. `error` is 0 on success, else the 1-based position in the trimmed text where the
// number stopped; the value is then 0.
double ParseNumberText(QStringView text, int& error);

// How a column's cells compare, chosen by the column's mask name.
enum class TSortKind {
    Text,    // any other mask, or none: by character code
    Number,  // ZRGRID_INTEGER, ZRGRID_DOUBLE, ZRGRID_NUMORDERTEXT: by number when the text is one
    Date,    // ZRGRID_DATE: by date when the text is one in the user's short-date order
    Angle,   // ZRGRID_ANGLE: by value when the text is an angle (12.5000d, 13.8889c, 12d30'00", 0.2182r)
};
TSortKind SortKindOfMask(const QString& maskName);

// One cell made ready for comparing: its text upper-cased (letters a to z only) and, when it reads
// as a number (or date) for the column's kind, that number.
struct TSortValue
{
    QString Text;
    double Number = 0;
    bool IsNumber = false;
};
TSortValue MakeSortValue(const QString& cellText, TSortKind kind);

// Greater: row > pivot, else row < pivot. Numbers when both are numbers, else the texts by character
// code. Equal values satisfy neither test.
bool CompareRowValues(bool greater, const TSortValue& row, const TSortValue& pivot);

// The text of the sort column in a data row.
using TSortKeyReader = std::function<QString(int dataRow)>;
// Told of each exchange of two display positions, in the order the sort makes them.
using TSortSwapObserver = std::function<void(int positionA, int positionB)>;

// Sorts display positions lo..hi (1-based) of `order`, where order[p - 1] is the data row shown at
// position p. Each key is read once. Positions outside 1..order.size() are clamped.
void SortRows(std::vector<int>& order, int lo, int hi, bool ascending, TSortKind kind,
              const TSortKeyReader& keyOf, const TSortSwapObserver& onSwap = nullptr);

// What the heading-click cycle asks of the grid.
struct TSortCycleHooks
{
    std::function<int()> Cols;
    std::function<int()> FixedColCount;
    std::function<bool(int dataCol)> IsColumn3D;
    std::function<TSortPicture(int dataCol)> Picture;
    std::function<void(int dataCol, TSortPicture picture)> SetPicture;
    std::function<void()> ResetDisplayOrder;  // display order := data order, and repaint
    std::function<int()> CurrentPosition;
    std::function<void(int position)> SetCurrentPosition;
    // Sorts all non-fixed rows by the column; the grid shows the hourglass and suspends repainting
    // around it, and restores both also when it throws.
    std::function<void(int dataCol, bool ascending)> SortByColumn;
    std::function<void()> ScrollCurrentToTop;
    std::function<void(int dataCol)> OnStartSort;  // may be empty
    std::function<void(int dataCol)> OnEndSort;    // may be empty
};

// The heading-click cycle: each click on a column's heading steps it from unsorted to ascending, to
// descending and back to unsorted, always starting from the data order. The anchor is the display
// position of the current row when the cycle began; the current row returns there at its end.
class TSortCycle
{
public:
    explicit TSortCycle(TSortCycleHooks hooks) : mHooks(std::move(hooks)) {}

    // A click on the heading of the data column (the caller checks AutoSort). A column out of range
    // or drawn like a heading (the numbered first column) does nothing.
    void HeadingClick(int dataCol);

    int Anchor() const { return mAnchor; }

private:
    TSortCycleHooks mHooks;
    int mAnchor = 0;
};

// The next state of a clicked column: None -> Up -> Down -> None.
TSortPicture NextSortPicture(TSortPicture picture);

}  // namespace pelmora
