#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <optional>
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
    std::vector<int> MaxLengths;  // of each of the columns, 0 no limit (missing: none): a longer field is cut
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
    // The field as the column's editor takes typed text (its mask); nothing when the mask refuses it.
    // Unset: every field as it stands.
    std::function<std::optional<QString>(int dataCol, const QString& text)> TypedText;
    // Writes a field as the user would end an edit of the cell, so the owner stores it; false when the
    // owner refused it.
    std::function<bool(int dataCol, int dataRow, const QString& text)> WriteCell;
    // The text a written cell shows, to tell what went in: a field the owner keeps as nothing (a length
    // that is no number, a name of control characters) shows none. Unset: every field shows as written.
    std::function<QString(int dataCol, int dataRow)> CellText;
    // Whether the column shows a written text as it is (not its owner's reading of a number or an angle),
    // so that a text shown otherwise did not go in as given. Unset: no column does.
    std::function<bool(int dataCol)> ShowsTextAsWritten;
    // Whether a row the paste added holds what a row needs, given the columns whose fields it took
    // (accepted, and showing a text). Unset: every row is kept.
    std::function<bool(int dataRow, const std::vector<int>& takenCols)> RowComplete;
    // Takes away the row the paste has just added (it was not complete).
    std::function<void(int dataRow)> RemoveRow;
};

// How one pasted field went in.
enum class TFieldTake : std::uint8_t {
    Blank,    // nothing given (empty, or blanks only)
    Taken,    // the cell holds it as given
    Cut,      // longer than its column takes: its first characters went in
    Altered,  // the cell shows another text than the one written (characters the table cannot keep)
    Refused,  // the column's mask or the owner refused it, or the owner keeps it as nothing
    Beyond,   // no column was left for it
};

// What became of one line of the text.
struct TPastedLine
{
    int DataRow = 0;  // the row that holds it; 0 when it gave none
    std::vector<TFieldTake> Fields;
};

// The fields of one column that the paste cut to the column's length.
struct TPasteCuts
{
    int DataCol = 0;
    int MaxLength = 0;
    int Count = 0;
    int FirstLine = 0;  // the first field cut: its line (from 1), as given and as it went in
    QString FirstGiven;
    QString FirstKept;
    // Two different fields that became the same text when cut: the first such pair, the line of the second.
    int MergedLine = 0;
    QString MergedFirst;
    QString MergedSecond;
};

// What a paste did and what it could not take. A line that gives no row is counted once, under its
// reason; the fields counted are those of the rows that hold a line.
struct TPasteResult
{
    int Inserted = 0;       // rows added and kept
    int RowsDropped = 0;    // lines that gave no row: rows added and taken away again, as they lacked
                            // what a row needs (and lines that found no row to take them)
    int RowsRefused = 0;    // of those rows, the ones that lacked it only because a column refused the
                            // field that gave it (an easting "-")
    int FieldsRefused = 0;  // fields refused, or kept as nothing, and texts beyond the last column
    int FieldsAltered = 0;  // fields that went in cut, or with other characters
    std::vector<TPasteCuts> Cuts;    // by column, in the order of their first cut
    std::vector<TPastedLine> Lines;  // each line of the text, in order
};

// Pastes the text: each line goes to a new row inserted at the write position, which moves down one
// per line; its fields fill the target's columns from the left. A row that is not complete is taken
// away again and the next line takes its place.
TPasteResult PasteClipboardText(QStringView text, const TPasteTarget& target, const TPasteHooks& hooks);

// The system clipboard's text, and setting it; an empty text leaves the clipboard as it is.
QString ClipboardText();
void SetClipboardText(const QString& text);

}  // namespace pelmora
