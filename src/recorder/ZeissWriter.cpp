// The layouts of the writer for the Zeiss line formats: R4 and R5 (format type 21), REC 500 (22) and
// M5 (23), one line of fixed columns per point. REC 500 and M5 place the point name and the code where
// the Zeiss layout of the data format has them, so that the reader of that data format finds them.

#include "recorder/LayoutFiles.h"
#include "recorder/RecordFields.h"
#include "recorder/SimpleLayout.h"

#include <string>
#include <utility>

namespace pelmora {
namespace {

std::string Value(double value, int decimals, int width, TWriteField field)
{
    return RightIn(FixedText(value, decimals, field), width, field);
}

// Type 21: R4 in subtypes 0 and 2, R5 in every other, as the reader takes them. An R5 line carries its
// address number ("Adr 0001", counting on from 9999 to 0000 as the recorder does): the reader passes
// over it, other readers of R5 files need it.
void WriteR4R5Line(const TWritePoint& point, int subtype, TRecordText& text)
{
    constexpr int kAddressDigits = 4;
    const bool r4 = subtype == 0 || subtype == 2;
    std::string line = r4 ? "For R4|KR  " : "For R5|Adr " + BlockNumber(point.Sequence, kAddressDigits) + "|KR  ";
    line += RightIn(point.Code, 2, TWriteField::Code) + RightIn(point.Name, 4, TWriteField::Name) + "|";
    line += "X  " + Value(point.East, 3, 11, TWriteField::East) + " m   |";
    line += "Y  " + Value(point.North, 3, 11, TWriteField::North) + " m   |";
    line += "Z  " + Value(point.Height, 3, 11, TWriteField::Height) + " m   |";
    text.Line(line);
}

constexpr TSimpleLayout kLayouts[] = {
    {21, &WriteR4R5Line},
};

// The address block of a REC 500 or M5 line, placed as the Zeiss layout of the data format (its file
// in the program folder, or the built-in fields) places it for the reader: the point name right-aligned
// in its field, the code left-aligned in its own, every other field blank. So a file written in a data
// format reads back through that data format to the same names and codes, whatever its layout.
class TZeissAddressBlock
{
public:
    // `width`: the columns of the block in the line; a layout field beyond them, or a layout without a
    // field for the point name, cannot be written.
    TZeissAddressBlock(const TZeissLayout& layout, int formatType, int subtype, int width)
        : mLayout(layout)
        , mWidth(width)
    {
        bool named = false;
        for (const TZeissField& field : mLayout.Fields) {
            if (field.Start < 1 || field.Start + field.Width - 1 > mWidth)
                throw TRecorderFileError(LayoutTrouble(formatType, subtype, "ha una colonna fuori dal blocco di "
                                                                            "indirizzo della riga"));
            named = named || field.WordIndex == kPointIdWord;
        }
        if (!named)
            throw TRecorderFileError(LayoutTrouble(formatType, subtype, "non ha la colonna del nome del punto"));
    }

    std::string Text(const TWritePoint& point) const
    {
        std::string block(static_cast<std::size_t>(mWidth), ' ');
        for (const TZeissField& field : mLayout.Fields) {
            std::string text;
            if (field.WordIndex == kPointIdWord)
                text = RightIn(point.Name, field.Width, TWriteField::Name);
            else if (field.WordIndex == kCodeWord || field.WordIndex == kCodeStartWord)
                text = LeftIn(TrimLeft(point.Code), field.Width, TWriteField::Code);
            else
                continue;
            block.replace(static_cast<std::size_t>(field.Start - 1), text.size(), text);
        }
        return block;
    }

private:
    static constexpr int kPointIdWord = 11;
    static constexpr int kCodeWord = 71;
    static constexpr int kCodeStartWord = 271;

    static std::string LayoutTrouble(int formatType, int subtype, const char* what)
    {
        return "La disposizione delle colonne \"" + ZeissLayoutFileName(formatType, subtype).toStdString() + "\" " +
               what + ": il file non si può scrivere";
    }

    static std::string_view TrimLeft(std::string_view text)
    {
        const std::size_t first = text.find_first_not_of(' ');
        return first == std::string_view::npos ? std::string_view() : text.substr(first);
    }

    TZeissLayout mLayout;
    int mWidth;
};

// Type 22: REC 500. The line number in columns 1 to 7 is the first word, whose end places the
// reader's columns; the address block is columns 9 to 36. The number has four digits, counting on
// from 9999 to 0000 as the recorder does, so a file of any size keeps its columns.
class TRec500Layout final : public TRecordLayout
{
public:
    explicit TRec500Layout(const TWriteSetup& setup)
        : mAddress(LoadZeissLayout(setup.ProgramFolder, setup.FormatType, setup.Subtype), setup.FormatType,
                   setup.Subtype, kAddressWidth)
    {
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        text.Line(RightIn(BlockNumber(point.Sequence, kNumberDigits), 7, TWriteField::Sequence) + ' ' + mAddress.Text(point) + "X  "
                  + Value(point.East, 3, 11, TWriteField::East) + ' ' + "Y  "
                  + Value(point.North, 3, 12, TWriteField::North) + ' ' + "Z  "
                  + Value(point.Height, 3, 8, TWriteField::Height) + ' ');
    }

private:
    static constexpr int kNumberDigits = 4;
    static constexpr int kAddressWidth = 28;
    TZeissAddressBlock mAddress;
};

// Type 23: M5. "PI" in columns 18 and 19 ("KD" in subtype 5) marks the address block, columns 22 to
// 48. The flags of the Zeiss layout file choose the order and the letters of the plane values.
class TM5Layout final : public TRecordLayout
{
public:
    explicit TM5Layout(const TWriteSetup& setup)
        : TM5Layout(setup, LoadZeissLayout(setup.ProgramFolder, setup.FormatType, setup.Subtype))
    {
    }

    void Point(const TWritePoint& point, TRecordText& text) override
    {
        double east = point.East;
        double north = point.North;
        if (mAxisSwap)
            std::swap(east, north);
        std::string line = "For M5|Adr " + RightIn(std::to_string(point.Sequence % 100000), 5, TWriteField::Sequence)
                           + "|" + mAddressMark + "1 " + mAddress.Text(point) + "|";
        if (mLettersSwapped)
            line += PlaneValue("X  ", north, TWriteField::North) + PlaneValue("Y  ", east, TWriteField::East);
        else
            line += PlaneValue("Y  ", north, TWriteField::North) + PlaneValue("X  ", east, TWriteField::East);
        line += "Z  " + Value(point.Height, 4, 14, TWriteField::Height) + " m   | ";
        text.Line(line);
    }

private:
    static constexpr int kAddressWidth = 27;
    static constexpr int kDiniSubtype = 5;

    TM5Layout(const TWriteSetup& setup, const TZeissLayout& layout)
        : mAddress(layout, setup.FormatType, setup.Subtype, kAddressWidth)
        , mAddressMark(setup.Subtype == kDiniSubtype ? "KD" : "PI")
        , mAxisSwap(layout.FlagsGiven && layout.AxisSwap)
        , mLettersSwapped(layout.FlagsGiven && layout.ZeissFlag2)
    {
    }

    static std::string PlaneValue(const char* letter, double value, TWriteField field)
    {
        return letter + Value(value, 4, 14, field) + " m   |";
    }

    TZeissAddressBlock mAddress;
    std::string mAddressMark;
    bool mAxisSwap = false;
    bool mLettersSwapped = false;
};

}  // namespace

void RegisterZeissWriters(std::vector<TRecordWriterEntry>& table)
{
    RegisterSimpleLayouts(kLayouts, table);
    table.push_back({22, [](const TWriteSetup& setup) -> std::unique_ptr<TRecordLayout> {
                         return std::make_unique<TRec500Layout>(setup);
                     }});
    table.push_back({23, [](const TWriteSetup& setup) -> std::unique_ptr<TRecordLayout> {
                         return std::make_unique<TM5Layout>(setup);
                     }});
}

}  // namespace pelmora
