// The layouts of the writer for the Zeiss line formats: R4 and R5 (format type 21), REC 500 (22) and
// M5 (23), one line of fixed columns per point.

#include "recorder/LayoutFiles.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>

namespace pelmora {
namespace {

std::string Value(double value, int decimals, int width, TWriteField field)
{
    return RightIn(FixedText(value, decimals, field), width, field);
}

// Type 21: R4 in subtypes 0 and 2, R5 in every other, as the reader takes them.
void WriteR4R5Line(const TWritePoint& point, int subtype, TRecordText& text)
{
    std::string line = subtype == 0 || subtype == 2 ? "For R4|KR  " : "For R5|Adr     |KR  ";
    line += RightIn(point.Code, 2, TWriteField::Code) + RightIn(point.Name, 4, TWriteField::Name) + "|";
    line += "X  " + Value(point.East, 3, 11, TWriteField::East) + " m   |";
    line += "Y  " + Value(point.North, 3, 11, TWriteField::North) + " m   |";
    line += "Z  " + Value(point.Height, 3, 11, TWriteField::Height) + " m   |";
    text.Line(line);
}

// Type 22: REC 500.
void WriteRec500Line(const TWritePoint& point, int, TRecordText& text)
{
    text.Line(std::string(14, ' ') + RightIn(point.Name, 5, TWriteField::Name) + ' '
              + LeftIn(point.Code, 15, TWriteField::Code) + ' ' + "X  " + Value(point.East, 3, 11, TWriteField::East)
              + ' ' + "Y  " + Value(point.North, 3, 12, TWriteField::North) + ' ' + "Z  "
              + Value(point.Height, 3, 8, TWriteField::Height) + ' ');
}

constexpr TSimpleLayout kLayouts[] = {
    {21, &WriteR4R5Line},
    {22, &WriteRec500Line},
};

// Type 23: M5. The flags of the Zeiss layout file choose the order and the letters of the plane values.
class TM5Layout final : public TRecordLayout
{
public:
    explicit TM5Layout(const TWriteSetup& setup)
    {
        const TZeissLayout layout = LoadZeissLayout(setup.ProgramFolder, setup.FormatType, setup.Subtype);
        mAxisSwap = layout.FlagsGiven && layout.AxisSwap;
        mLettersSwapped = layout.FlagsGiven && layout.ZeissFlag2;
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        double east = point.East;
        double north = point.North;
        if (mAxisSwap)
            std::swap(east, north);
        std::string line = "For M5|Adr " + RightIn(std::to_string(point.Sequence % 100000), 5, TWriteField::Sequence)
                           + "|PI1 " + std::string(6, ' ') + RightIn(point.Name, 5, TWriteField::Name) + ' '
                           + LeftIn(TrimLeft(point.Code), 3, TWriteField::Code) + std::string(12, ' ') + "|";
        if (mLettersSwapped)
            line += PlaneValue("X  ", north, TWriteField::North) + PlaneValue("Y  ", east, TWriteField::East);
        else
            line += PlaneValue("Y  ", north, TWriteField::North) + PlaneValue("X  ", east, TWriteField::East);
        line += "Z  " + Value(point.Height, 4, 14, TWriteField::Height) + " m   | ";
        text.Line(line);
    }

private:
    static std::string PlaneValue(const char* letter, double value, TWriteField field)
    {
        return letter + Value(value, 4, 14, field) + " m   |";
    }

    static std::string_view TrimLeft(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : text.substr(first);
    }

    bool mAxisSwap = false;
    bool mLettersSwapped = false;
};

}  // namespace

void RegisterZeissWriters(std::vector<TRecordWriterEntry>& table)
{
    RegisterSimpleLayouts(kLayouts, table);
    table.push_back({23, [](const TWriteSetup& setup) -> std::unique_ptr<TRecordLayout> {
                         return std::make_unique<TM5Layout>(setup);
                     }});
}

}  // namespace pelmora
