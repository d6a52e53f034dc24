#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <span>
#include <vector>

namespace pelmora {

// Whole rows of the grid as clipboard text, and back. The text is one line per row; each cell's text
// is followed by one TAB, the last cell's too; each line ends with CR LF. Copying leaves out the
// numbered first column, hidden columns and the headings. Pasting also takes lines that end with LF
// or CR alone, and a last line without an end.

inline constexpr QChar kClipboardFieldEnd = QLatin1Char('\t');
inline constexpr QLatin1String kClipboardLineEnd("\r\n");
// A last field without a line end after it is cut to this many characters.
inline constexpr qsizetype kPasteLastFieldMax = 255;

// The text of a cell, as the grid shows it.
using TClipboardCellReader = std::function<QString(int dataCol, int dataRow)>;

// The clipboard text of the rows (data rows, in display order) over the columns (data columns, in
// display order). `progress` (may be empty) hears n = 1, 2, ... before each row.
QString ComposeClipboardRows(std::span<const int> dataRows, std::span<const int> dataCols,
                             const TClipboardCellReader& cellText,
                             const std::function<void(int n)>& progress = nullptr);

// Pasted text as lines of fields. A field ends at a TAB or at a line end; a line that ends with a
// TAB before its line end therefore carries one more, empty, field (so a copied row comes back with
// an empty field after its cells). Text after the last line end is one more line, whose last field
// is cut to kPasteLastFieldMax characters.
std::vector<std::vector<QString>> ParseClipboardRows(QStringView text);

// Where pasted rows go, and how the grid takes them.
struct TPasteTarget
{
    int StartPosition = 1;      // display position of the current row: the first write position
    bool InsertFirst = true;    // the first line gets a new row too (insert mode's append row exists)
    std::vector<int> Columns;   // the visible non-fixed data columns, left to right
    int MaxFields = 0;          // Cols - FixedColCount: fields beyond are dropped
};

struct TPasteHooks
{
    std::function<void()> OnStart;             // busy, hourglass, the start event
    std::function<void()> OnEnd;               // also when a hook throws
    std::function<void(int count)> Progress;   // before each new row, counted from 1
    // Inserts a new data row at the display position (the rows from there move down) and returns it.
    std::function<int(int position)> InsertRowAt;
    // The data row shown at a position (for a first line written into the current row).
    std::function<int(int position)> DataRowAt;
    // Writes a field as the user would end an edit of the cell, so the owner stores it; false when the
    // owner refused it.
    std::function<bool(int dataCol, int dataRow, const QString& text)> WriteCell;
    // Whether a written cell shows a text: a field of blanks or control characters is accepted, yet the
    // owner keeps it as nothing. Unset: every field accepted shows.
    std::function<bool(int dataCol, int dataRow)> ShowsText;
    // Whether a row the paste added holds what a row needs, given the columns whose fields it took
    // (accepted, and showing a text). Unset: every row is kept.
    std::function<bool(int dataRow, const std::vector<int>& takenCols)> RowComplete;
    // Takes away the row the paste has just added (it was not complete).
    std::function<void(int dataRow)> RemoveRow;
};

// What a paste did and what it could not take.
struct TPasteResult
{
    int Inserted = 0;       // rows added and kept
    int RowsDropped = 0;    // lines that gave no row: rows added and taken away again, as they lacked
                            // what a row needs (and lines that found no row to take them)
    int RowsRefused = 0;    // of those rows, the ones that lacked it only because a column refused the
                            // field that gave it (an easting "-")
    int FieldsRefused = 0;  // fields that their columns refused, and texts beyond the last column, in
                            // the rows kept and in those taken away
};

// Pastes the text: each line goes to a new row inserted at the write position, which moves down one
// per line; its fields fill the target's columns from the left. A row that is not complete is taken
// away again and the next line takes its place.
TPasteResult PasteClipboardText(QStringView text, const TPasteTarget& target, const TPasteHooks& hooks);

// The system clipboard's text, and setting it; an empty text leaves the clipboard as it is.
QString ClipboardText();
void SetClipboardText(const QString& text);

}  // namespace pelmora
