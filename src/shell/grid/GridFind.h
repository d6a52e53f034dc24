#pragma once

#include "GridCellChange.h"

#include <QString>

#include <functional>
#include <vector>

namespace pelmora {

class TGridCellEditor;
class TZRGridCore;

// Find and replace in the cells of a grid, without a display. The search walks display positions and
// data columns from the current cell, skipping hidden rows and columns; a match makes its cell current
// and opens the cell's editor with the matched text selected. Replacing one match works on the editor's
// text, so the owner stores the new value when that edit ends, as with typing. Replace all works on the
// grid's data instead: each changed cell goes to the owner as a finished edit (the column's mask and
// length, then the owner, may refuse it) without opening an editor, and the last cell it met becomes
// current; the caller repaints the grid once afterwards. A cell whose text the replacement leaves as it
// was is not stored again, and a number keeps the digits its cell does not show.

// The choices of the find dialog's lists, in their order.
enum class TFindDirection { Up, Down, All };  // "Tutto" finds forward like "Giù"; it replaces in the whole grid
enum class TFindCompare { PartOfField, WholeField, StartOfField };
enum class TFindAction { FindFirst, FindNext, Replace, ReplaceAll };

struct TGridFindSettings
{
    TFindDirection Direction = TFindDirection::All;
    TFindCompare Compare = TFindCompare::PartOfField;
    bool MatchCase = false;
    bool CurrentColumnOnly = false;
    QString FindText;
    QString ReplaceText;
};

struct TFindOutcome
{
    int Found = 0;     // matches selected (replace all: met) during the action
    int Replaced = 0;  // replacements put into the editor, or (replace all) cells stored
    int Refused = 0;   // cells whose new text the column (its mask, its length) or the owner refused
};

class TGridFind
{
public:
    TGridFind(TZRGridCore& core, TGridCellEditor& editor) : mCore(core), mEditor(editor) {}

    // No match pending (the dialog was just shown).
    void Reset();

    // One press of a button. Find first searches from the first row; the others go on from the current
    // cell in the settings' direction, and from inside it while a match is pending there.
    TFindOutcome Run(TFindAction action, const TGridFindSettings& settings);

    // The position in the current cell just after the last match (1-based), 0 when none is pending.
    int MatchPosition() const { return mMatchPos; }

private:
    struct TCell
    {
        int Col = 0;
        int Position = 0;
    };

    bool StartCell(TFindAction action, bool forward, TCell& start) const;
    // Calls `visit` for each shown cell of the range from `start` on, until it returns false.
    void VisitCells(bool forward, TCell start, const std::function<bool(TCell)>& visit) const;
    TFindOutcome Walk(bool forward, TCell start);  // to the next match, which it selects
    TFindOutcome ReplaceAll(bool forward, bool anyCell, TCell start, bool wholeGrid);
    // Replaces the spans of a cell's text (the open editor's when `inEditor`) and stores the cell if
    // that changes it.
    void ReplaceInCell(TCell cell, const QString& text, const TTextSpans& spans, bool inEditor,
                       TCellChanges& changes);
    QString CellValue(int dataCol, int position) const;
    int MatchText(const QString& text, int& matchPos) const;
    int MatchCellText(int dataCol, int position, int& matchPos) const;
    TTextSpans FindSpans(const QString& text, int from, bool all) const;
    enum class TReplaceStep { None, Replaced, Refused };
    TReplaceStep ReplaceInCurrentCell(int from);

    TZRGridCore& mCore;
    TGridCellEditor& mEditor;
    TGridFindSettings mSettings;  // of the running action; the find text upper-cased unless case matters
    int mMatchPos = 0;
    int mSearchFrom = 0;  // where the search of the pending match started in its cell
};

}  // namespace pelmora
