// The layouts of the writer for two of the other line formats: lines led by a record character
// (format type 27) and underscore-tagged fields (type 40).

#include "model/SurveyRecords.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>

namespace pelmora {
namespace {

void WriteRecordCharacterLines(const TWritePoint& point, int, TRecordText& text)
{
    text.Line("+" + std::string(point.Name));
    text.Line("5" + std::string(point.Code));
    text.Line("7" + FixedText(point.North, 4, TWriteField::North));
    text.Line("8" + FixedText(point.East, 4, TWriteField::East));
    text.Line("9" + FixedText(point.Height, 4, TWriteField::Height));
}

std::string Millimetres(double value, TWriteField field)
{
    return SignedZeroPadded(value, 1000.0, 0, 9, field);
}

// The characters a type-40 reader takes apart: "_" starts a field, a "`" cuts off what stands before it.
constexpr std::string_view kUnderscoreTagMarks = "_`";

void WriteUnderscoreTaggedLine(const TWritePoint& point, int, TRecordText& text)
{
    const std::string_view name = Unseparated(TrimBlanks(point.Name), kUnderscoreTagMarks, TWriteField::Name);
    text.Line("_+" + LeftIn(name, 10, TWriteField::Name) + "_ x"
              + Millimetres(point.North, TWriteField::North) + "_ y" + Millimetres(point.East, TWriteField::East)
              + "_ z" + Millimetres(point.Height, TWriteField::Height));
}

constexpr TSimpleLayout kLayouts[] = {
    {27, &WriteRecordCharacterLines},
    {40, &WriteUnderscoreTaggedLine},
};

}  // namespace

void RegisterOtherLineWriters(std::vector<TRecordWriterEntry>& table)
{
    RegisterSimpleLayouts(kLayouts, table);
}

}  // namespace pelmora
