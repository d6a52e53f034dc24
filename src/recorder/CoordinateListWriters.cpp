// The layouts of the writer for coordinate lists (format types 31 to 33, 41 to 45) and the
// field-software exchange file (type 47): one point a line.

#include "model/SurveyRecords.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>

namespace pelmora {
namespace {

constexpr char kComma = ',';
constexpr char kTab = '\t';

// The coordinates and height are written as fixed decimals through FixedText; `decimals` differs
// between layouts.
std::string Value(double value, int decimals, TWriteField field)
{
    return FixedText(value, decimals, field);
}

// Type 31: northing first; the code except in subtype 1.
void WriteNorthFirstList(const TWritePoint& point, int subtype, TRecordText& text)
{
    // Each text field goes through Unseparated with this list's separator before the fields are
    // joined with commas. The values have 5 decimals.
    std::string line = JoinFields({Unseparated(point.Name, kComma, TWriteField::Name),
                                   Value(point.North, 5, TWriteField::North), Value(point.East, 5, TWriteField::East),
                                   Value(point.Height, 5, TWriteField::Height)},
                                  kComma);
    // Subtype 1 leaves out the code, so its lines have four fields instead of five.
    if (subtype != 1)
        (line += kComma) += Unseparated(point.Code, kComma, TWriteField::Code);
    text.Line(line);
}

// Type 32: the name in 5 characters, every value zero-padded to 17.
void WriteZeroPaddedList(const TWritePoint& point, int, TRecordText& text)
{
    // The name is right-aligned in 5 characters; the three values have 5 decimals, zero-padded to
    // 17. The code is appended unpadded.
    text.Line(JoinFields({RightIn(Unseparated(point.Name, kComma, TWriteField::Name), 5, TWriteField::Name),
                          ZeroPaddedNumber(point.North, 5, 17, TWriteField::North),
                          ZeroPaddedNumber(point.East, 5, 17, TWriteField::East),
                          ZeroPaddedNumber(point.Height, 5, 17, TWriteField::Height),
                          Unseparated(point.Code, kComma, TWriteField::Code)},
                         kComma));
}

// Type 33: code and name in 2 and 8 characters, values in 10, between "PUNTI" and "ENDDATA".
void WriteColumnList(const TWritePoint& point, int, TRecordText& text)
{
    // Code and name are joined with no separator into one 10-character key, the code right-aligned
    // in 2 characters and the name in 8.
    const std::string key = RightIn(Unseparated(point.Code, kComma, TWriteField::Code), 2, TWriteField::Code)
                            + RightIn(Unseparated(point.Name, kComma, TWriteField::Name), 8, TWriteField::Name);
    // The key and the three values are then joined with commas; each value has 3 decimals and is
    // right-aligned in 10 characters.
    text.Line(JoinFields({key, RightIn(Value(point.East, 3, TWriteField::East), 10, TWriteField::East),
                          RightIn(Value(point.North, 3, TWriteField::North), 10, TWriteField::North),
                          RightIn(Value(point.Height, 3, TWriteField::Height), 10, TWriteField::Height)},
                         kComma));
}

// Types 41, 44 and 45: signed values with 3 decimals in 12 digits, easting first in subtype 0.
void WriteSignedList(const TWritePoint& point, int subtype, bool paddedName, bool closingComma, TRecordText& text)
{
    const std::string_view plainName = Unseparated(point.Name, kComma, TWriteField::Name);
    // Type 41 zero-pads the name to 4 characters; types 44 and 45 write it trimmed.
    const std::string name =
        paddedName ? ZeroPadded(plainName, 4, TWriteField::Name) : std::string(TrimBlanks(plainName));
    const std::string east = SignedZeroPadded(point.East, 1, 3, 12, TWriteField::East);
    const std::string north = SignedZeroPadded(point.North, 1, 3, 12, TWriteField::North);
    // Subtype 0 writes easting then northing; any other subtype swaps them.
    std::string line = JoinFields({name, subtype == 0 ? east : north, subtype == 0 ? north : east,
                                   SignedZeroPadded(point.Height, 1, 3, 12, TWriteField::Height),
                                   Unseparated(point.Code, kComma, TWriteField::Code)},
                                  kComma);
    // Only the closed variant (types 44 and 45) ends the line with one more comma after the code.
    if (closingComma)
        line += kComma;
    text.Line(line);
}

void WriteSignedListPaddedName(const TWritePoint& point, int subtype, TRecordText& text)
{
    // Type 41: zero-padded name and no closing comma.
    WriteSignedList(point, subtype, true, false, text);
}

void WriteSignedListClosed(const TWritePoint& point, int subtype, TRecordText& text)
{
    // Types 44 and 45: trimmed name and a closing comma.
    WriteSignedList(point, subtype, false, true, text);
}

// Types 42 and 43: tab-separated.
void WriteTabbedList(const TWritePoint& point, int, TRecordText& text)
{
    // The name and the code go through Unseparated against the tab, not the comma.
    text.Line(JoinFields({Unseparated(point.Name, kTab, TWriteField::Name), Value(point.East, 3, TWriteField::East),
                          Value(point.North, 3, TWriteField::North), Value(point.Height, 3, TWriteField::Height),
                          Unseparated(point.Code, kTab, TWriteField::Code)},
                         kTab));
}

// Type 47: the points of the exchange file, without section tags; "0" for a point without height.
void WriteExchangePoints(const TWritePoint& point, int, TRecordText& text)
{
    // The name is trimmed before it goes through Unseparated. No code is written. A point with
    // HasHeight false gets the literal "0" rather than its Height value.
    text.Line(JoinFields({Unseparated(TrimBlanks(point.Name), kComma, TWriteField::Name),
                          Value(point.East, 3, TWriteField::East), Value(point.North, 3, TWriteField::North),
                          point.HasHeight ? Value(point.Height, 3, TWriteField::Height) : std::string("0")},
                         kComma));
}

// Types 42 and 43 share one writer. Only type 33 gives the "PUNTI" and "ENDDATA" strings in its
// entry.
constexpr TSimpleLayout kLayouts[] = {
    {31, &WriteNorthFirstList},
    {32, &WriteZeroPaddedList},
    {33, &WriteColumnList, "PUNTI", "ENDDATA", true},
    {41, &WriteSignedListPaddedName},
    {42, &WriteTabbedList},
    {43, &WriteTabbedList},
    {44, &WriteSignedListClosed},
    {45, &WriteSignedListClosed},
    {47, &WriteExchangePoints},
};

}  // namespace

void RegisterCoordinateListWriters(std::vector<TRecordWriterEntry>& table)
{
    // Each row of kLayouts goes into the writer table through RegisterSimpleLayouts.
    RegisterSimpleLayouts(kLayouts, table);
}

}  // namespace pelmora
