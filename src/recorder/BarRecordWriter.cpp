// The layout of the writer for the bar records (format type 6): a "T|" record per point, each field
// on a line of its own.

#include "model/SurveyRecords.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>

namespace pelmora {
namespace {

std::string Value(double value, TWriteField field)
{
    return RightIn(FixedText(value, 3, field), 11, field);
}

// The name ends with a character of code 0, as the recorder expects it.
void WriteTargetRecord(const TWritePoint& point, int, TRecordText& text)
{
    text.Line("T|");
    std::string name(TrimBlanks(point.Name));
    name += '\0';
    text.Line(name);
    text.Line(Value(point.East, TWriteField::East));
    text.Line(Value(point.North, TWriteField::North));
    text.Line(Value(point.Height, TWriteField::Height));
}

constexpr TSimpleLayout kLayouts[] = {
    {6, &WriteTargetRecord},
};

}  // namespace

void RegisterBarRecordWriters(std::vector<TRecordWriterEntry>& table)
{
    RegisterSimpleLayouts(kLayouts, table);
}

}  // namespace pelmora
