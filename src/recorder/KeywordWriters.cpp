// The layouts of the writer for the keyword and labelled record formats and the coordinate lists that
// share their writers: labelled items (type 1), lines of a keyword and a value (26, 27 are other
// line formats), and comma-separated point records (3, 17, 18, 19, 28, 29, 35 to 38).

#include "model/SurveyRecords.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>

namespace pelmora {
namespace {

constexpr char kComma = ',';

std::string Value(double value, int decimals, TWriteField field)
{
    return FixedText(value, decimals, field);
}

std::string_view Name(const TWritePoint& point)
{
    return Unseparated(point.Name, kComma, TWriteField::Name);
}

std::string_view Code(const TWritePoint& point)
{
    return Unseparated(point.Code, kComma, TWriteField::Code);
}

// name, easting, northing, height, code
std::string EastNorthLine(std::string_view name, const TWritePoint& point, int decimals)
{
    return JoinFields({name, Value(point.East, decimals, TWriteField::East),
                       Value(point.North, decimals, TWriteField::North),
                       Value(point.Height, decimals, TWriteField::Height), Code(point)},
                      kComma);
}

// Type 1: one labelled item a line. With subtype 0 the reader gives a code to the point named after
// it, so the code goes first there; every other subtype reads the code after the name.
void WriteLabelledItems(const TWritePoint& point, int subtype, TRecordText& text)
{
    const std::string code = "4=" + std::string(TrimBlanks(point.Code).empty() ? "." : Code(point));
    if (subtype == 0)
        text.Line(code);
    text.Line("5=" + std::string(Name(point)));
    if (subtype != 0)
        text.Line(code);
    text.Line("37=" + Value(point.North, 3, TWriteField::North));
    text.Line("38=" + Value(point.East, 3, TWriteField::East));
    if (point.HasHeight)
        text.Line("39=" + Value(point.Height, 3, TWriteField::Height));
}

// Types 3, 18 and 37. Type 18, and types 3 and 37 in subtypes 1 and 2, mark a name that starts with
// neither "P" nor "T" with a "D" in front.
void WriteMarkedNameLine(const TWritePoint& point, bool marksNames, TRecordText& text)
{
    const std::string_view name = Name(point);
    const bool marked = marksNames && (name.empty() || (name.front() != 'P' && name.front() != 'T'));
    text.Line(EastNorthLine(marked ? "D" + std::string(name) : std::string(name), point, 3));
}

void WriteNameLineMarkedInSubtypes1And2(const TWritePoint& point, int subtype, TRecordText& text)
{
    WriteMarkedNameLine(point, subtype == 1 || subtype == 2, text);
}

void WriteNameLineAlwaysMarked(const TWritePoint& point, int, TRecordText& text)
{
    WriteMarkedNameLine(point, true, text);
}

void WriteGroupRecord(const TWritePoint& point, int, TRecordText& text)
{
    text.Line(JoinFields({"G", Name(point), Value(point.North, 4, TWriteField::North),
                          Value(point.East, 4, TWriteField::East), Value(point.Height, 4, TWriteField::Height),
                          Code(point)},
                         kComma));
}

void WriteCoordinateLine3(const TWritePoint& point, int, TRecordText& text)
{
    text.Line(EastNorthLine(Name(point), point, 3));
}

void WriteCoordinateLine4(const TWritePoint& point, int, TRecordText& text)
{
    text.Line(EastNorthLine(Name(point), point, 4));
}

void WriteStorePointRecord(const TWritePoint& point, int, TRecordText& text)
{
    text.Line("SP,PN" + std::string(Name(point)) + ",N " + Value(point.North, 4, TWriteField::North) + ",E "
              + Value(point.East, 4, TWriteField::East) + ",EL" + Value(point.Height, 4, TWriteField::Height) + ",--"
              + std::string(Code(point)));
}

void WriteManualCoordinateRecord(const TWritePoint& point, int, TRecordText& text)
{
    text.Line(JoinFields({"MC", Name(point), Code(point), Value(point.North, 4, TWriteField::North),
                          Value(point.East, 4, TWriteField::East), Value(point.Height, 4, TWriteField::Height),
                          Code(point)},
                         kComma));
}

void WriteKeyedLines(const TWritePoint& point, int, TRecordText& text)
{
    text.Line("AC:OS");
    text.Line("PN:" + std::string(point.Name));
    text.Line("PD:" + std::string(point.Code));
    text.Line("YC:" + Value(point.North, 4, TWriteField::North));
    text.Line("XC:" + Value(point.East, 4, TWriteField::East));
    text.Line("ZC:" + Value(point.Height, 4, TWriteField::Height));
}

constexpr TSimpleLayout kLayouts[] = {
    {1, &WriteLabelledItems},
    {3, &WriteNameLineMarkedInSubtypes1And2},
    {17, &WriteGroupRecord, "A,01", "Z"},
    {18, &WriteNameLineAlwaysMarked},
    {19, &WriteCoordinateLine3},
    {26, &WriteKeyedLines},
    {28, &WriteStorePointRecord},
    // The records give the northing before the easting, as the instruments' do: the comments of the
    // units and of the coordinate order, which the reader honours (and other readers need), say so
    // before the first of them.
    {29, &WriteManualCoordinateRecord, "CO,Dist Units: Metres\r\nCO,Coord Order: NEZ", {}, true},
    {35, &WriteCoordinateLine4},
    {36, &WriteCoordinateLine4},
    {37, &WriteNameLineMarkedInSubtypes1And2},
    {38, &WriteCoordinateLine3},
};

}  // namespace

void RegisterKeywordWriters(std::vector<TRecordWriterEntry>& table)
{
    RegisterSimpleLayouts(kLayouts, table);
}

}  // namespace pelmora
