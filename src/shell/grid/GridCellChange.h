#pragma once

#include <QString>
#include <QVarLengthArray>

#include <optional>
#include <span>

namespace pelmora {

class TZRGridCore;
struct TGridColumn;

// How the commands that change many cells at once (replace all, block change) hand a cell's new text to
// the owner: as the cell editor would, and only when the text changes the cell's value. A cell stored
// again unchanged is not harmless: its shown text is rounded to the decimals of the preferences, and a
// code stored again overwrites the row's description from the code table.

// What such a command did.
struct TCellChanges
{
    int Changed = 0;  // cells whose new text the owner stored
    int Refused = 0;  // cells left as they were: no new value could be made of them, or the column (its
                      // mask, its length) or the owner refused the new text
};

// The text as the cell editor would hand it on (the mask's letter case), or nothing when the mask does
// not allow it, when it is longer than the column takes, or when it holds a character the tables' code
// page cannot keep (it would be stored as "?").
std::optional<QString> CommandCellText(const QString& text, const TGridColumn& column);

// Text as CommandCellText gives it, handed to the owner; refused when CommandCellText gives nothing or
// the owner cancels. True when stored.
bool EnterCellText(TZRGridCore& core, int dataCol, int position, const QString& text);

// A cell as it was: the text it shows, and its whole value text (TGridOwner::CellValueText), which only
// a column whose mask reads values (numbers, angles) shows rounded: of any other the shown text.
struct TCellBefore
{
    QString Shown;
    QString Value;
};
TCellBefore CellBefore(const TZRGridCore& core, int dataCol, int position, const QString& shown);

// Whether `text` leaves the cell as it was: the text it shows or its whole value text, or in a number
// column the same number. As with typing, the text the cell shows stores nothing.
bool LeavesCellAsItWas(const TZRGridCore& core, int dataCol, const TCellBefore& before, const QString& text);

// Hands `text` to the owner as EnterCellText does and counts the cell, stored or refused.
void StoreCellText(TZRGridCore& core, int dataCol, int position, const QString& text, TCellChanges& changes);

// Hands `text` to the owner unless it leaves the cell as it was, and counts the cell.
void ChangeCell(TZRGridCore& core, int dataCol, int position, const TCellBefore& before, const QString& text,
                TCellChanges& changes);

// A part of a text, from 0.
struct TTextSpan
{
    int Start = 0;
    int Length = 0;
};

// The parts a replacement takes out of one cell's text; most cells have one, and a long replace all
// allocates nothing for them.
using TTextSpans = QVarLengthArray<TTextSpan, 4>;

// The text with each span (in ascending order, not overlapping) replaced by `replacement`.
QString ReplaceSpans(QString text, std::span<const TTextSpan> spans, const QString& replacement);

// The spans of the shown text where they lie in the cell's whole value text, so that a replacement made
// there keeps the digits the shown text rounds away: possible when each span lies where the two texts
// agree, before the shown text's last character or in what follows the number (its unit). Nothing
// otherwise: a span that reaches the rounded digits replaces what the user saw, and the shown text is changed.
std::optional<TTextSpans> SpansInValue(const QString& shown, const QString& value, std::span<const TTextSpan> spans);

// The replacements of the spans of the shown text made in the cell's whole value text instead (SpansInValue).
std::optional<QString> ReplacedInValue(const QString& shown, const QString& value, std::span<const TTextSpan> spans,
                                       const QString& replacement);

}  // namespace pelmora
