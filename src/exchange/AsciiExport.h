#pragma once

// Writing the coordinate table or the field book as an ASCII file: one line a point or a row, the
// fields the user chose in the chosen order, separated by a delimiter or in columns of fixed width.
// Lengths are in the unit of the preferences and angles in its angle unit, with the decimals of the
// preferences; numbers always with a point, whatever the user's locale. Lines end with CR LF.

#include "exchange/AsciiImport.h"
#include "model/SurveyRecords.h"

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace pelmora {

class TCoord;
class TFieldBook;
class TProgPref;

enum class TAsciiExportSource { Coordinates, FieldBook };

// The fields of a field-book line, numbered as the wizard's source list shows them. The fields of a
// coordinate line are those the ASCII import reads (TAsciiField).
enum TFieldBookAsciiField : int {
    kBookStation = 0,
    kBookInstrumentHeight = 1,
    kBookPointName = 2,
    kBookCode = 3,
    kBookHz = 4,
    kBookZenith = 5,
    kBookSlopeDistance = 6,
    kBookTargetHeight = 7,
    kBookHeightDifference = 8,
    kBookHorizontalDistance = 9,
    kBookDescription = 10,
    kBookFieldCount = 11,
};

int AsciiExportFieldCount(TAsciiExportSource source);

// The text of one field; empty when the row has no valid value for it (a point without height: a blank).
std::string PointFieldText(const TCoordRec& rec, int field, const TProgPref& pref);
std::string FieldBookFieldText(const TFieldBookRec& rec, int field, const TProgPref& pref);

// One line without its line end. Delimited: an empty (or blank) text becomes one blank and the
// delimiter follows every field but the last. Fixed columns: each text padded with blanks and cut to
// its width (missing widths: the default width); BuildAsciiFile never lets a number be cut.
std::string JoinAsciiFields(const std::vector<std::string>& texts, const TAsciiLayout& layout);

// A number longer than its fixed column: the file is refused rather than written with the number cut.
class TAsciiColumnTooNarrow : public std::runtime_error
{
public:
    TAsciiColumnTooNarrow(int row, int column, std::string text, int width)
        : std::runtime_error("number wider than its column"), Row(row), Column(column), Text(std::move(text)), Width(width)
    {
    }

    int Row;     // from 1
    int Column;  // from 1, as the layout orders the fields
    std::string Text;
    int Width;
};

// Rows of a delimited file whose fields a reader cannot take apart again: a text holding the
// delimiter, or, with blanks as the delimiter, an empty field before the last (a run of blanks is one
// separator to a reader).
struct TAsciiAmbiguousRows
{
    int Count = 0;
    int First = 0;  // from 1; 0 when there is none
};

// The whole file for the tables given; throws TAsciiColumnTooNarrow. With `ambiguous`, the rows
// that would not read back field by field are counted there.
std::string BuildAsciiFile(TAsciiExportSource source, const TAsciiLayout& layout, const TCoord& coord,
                           const TFieldBook& book, const TProgPref& pref, TAsciiAmbiguousRows* ambiguous = nullptr);

// Writes the file from App()'s tables and preferences; an existing file is replaced only when the
// user agrees. Warns of rows that would not read back field by field; shows the error or the "done"
// notice; true when written.
bool ExportAsciiFile(const QString& fileName, TAsciiExportSource source, const TAsciiLayout& layout);

}  // namespace pelmora
