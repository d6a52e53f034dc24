#pragma once

#include <QString>

namespace pelmora {

class TGridCellEditor;
class TZRGridCore;

// Find and replace in the cells of a grid, without a display. The search walks display positions and
// data columns from the current cell, skipping hidden rows and columns; a match makes its cell current
// and opens the cell's editor with the matched text selected. Replacing works on the editor's text, so
// the owner stores the new value when that edit ends, as with typing.

// The choices of the find dialog's lists, in their order.
enum class TFindDirection { Up, Down, All };  // "Tutto" searches forward like "Giù"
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
    int Found = 0;     // matches selected during the action
    int Replaced = 0;  // replacements put into the editor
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
    TFindOutcome Walk(TFindAction action, bool forward, TCell start);
    QString CellValue(int dataCol, int position) const;
    int MatchCellText(int dataCol, int position, int& matchPos) const;
    bool ReplaceInCurrentCell(int from);

    TZRGridCore& mCore;
    TGridCellEditor& mEditor;
    TGridFindSettings mSettings;  // of the running action; the find text upper-cased unless case matters
    int mMatchPos = 0;
    int mSearchFrom = 0;  // where the search of the pending match started in its cell
};

}  // namespace pelmora
