#include "companion/Rec500Writer.h"

#include "companion/ConvertNotices.h"
#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/MeasuredValues.h"
#include "companion/NumberText.h"
#include "companion/SurveyFields.h"

#include <array>

namespace movrel {
namespace {

// One measurement column: its 3-character label and the field it shows (none: blanks).
struct TColumn
{
    const char* Label;
    double CSurveyRecord::*Value;
};

// The three columns of the records that carry all the fields of the mask; the first row that
// fits wins, and the last row (no field needed) takes every other record.
struct TMeasureRow
{
    std::array<std::string_view, 3> Fields;  // point fields; an empty name stands for none
    std::array<TColumn, 3> Columns;
};

using R = CSurveyRecord;
const TMeasureRow kMeasureRows[] = {
    {{"RTH", "RTV", "RTD"}, {{{" D ", &R::RTD}, {" Hz", &R::RTH}, {" V1", &R::RTV}}}},
    {{"RTH", "RTD", "SP"}, {{{" D ", &R::RTD}, {" Hz", &R::RTH}, {" V4", &R::SP}}}},
    {{"RTH", "RTV", "HOR"}, {{{" E ", &R::HOR}, {" Hz", &R::RTH}, {" V1", &R::RTV}}}},
    {{"RTH", "HOR", "SP"}, {{{" E ", &R::HOR}, {" Hz", &R::RTH}, {" V4", &R::SP}}}},
    {{"RTH", "HOR"}, {{{" E ", &R::HOR}, {" Hz", &R::RTH}, {"   ", nullptr}}}},
    {{"RTX", "RTY", "RTZ"}, {{{" X ", &R::RTX}, {" Y ", &R::RTY}, {" Z ", &R::RTZ}}}},
    // A point without a height keeps its position; its height column stays blank.
    {{"RTX", "RTY"}, {{{" X ", &R::RTX}, {" Y ", &R::RTY}, {"   ", nullptr}}}},
    {{}, {{{"   ", nullptr}, {"   ", nullptr}, {"   ", nullptr}}}},
};

// The value formats of the three columns, and their widths when blank.
constexpr std::array<const char*, 3> kValueFormats = {"%12.4f", "%13.4f", "%9.4f"};
constexpr std::array<std::size_t, 3> kValueWidths = {12, 13, 9};

std::uint32_t MaskOf(const TMeasureRow& row)
{
    std::uint32_t mask = 0;
    for (std::string_view id : row.Fields)
        if (const TSurveyField* field = id.empty() ? nullptr : FindSurveyField(id))
            mask |= field->Mask();
    return mask;
}

const TMeasureRow& MeasureRowOf(const CSurveyRecord& record)
{
    static const auto kMasks = [] {
        std::array<std::uint32_t, std::size(kMeasureRows)> masks{};
        for (std::size_t i = 0; i < masks.size(); ++i)
            masks[i] = MaskOf(kMeasureRows[i]);
        return masks;
    }();
    for (std::size_t i = 0; i < kMasks.size(); ++i)
        if (HasAllFields(record.PointFlags, kMasks[i]))
            return kMeasureRows[i];
    return kMeasureRows[std::size(kMeasureRows) - 1];
}

// The record as messages name it: its number, or its name when the number is 0.
std::string NameOf(const CSurveyRecord& record)
{
    if (record.Kind == kStation)
        return record.STA != 0 ? FormatText("%d", {record.STA}) : record.STS;
    return record.PPT != 0 ? FormatText("%d", {record.PPT}) : record.PPD;
}

// What the measurement columns could not hold as the job has it.
struct TColumnLosses
{
    TCounted ValuesTooWide;  // by label, text and record
    TCounted ValuesLeftOut;  // records with values beside those of their row
};

// The three columns; a value wider than its column (it moves the columns after it) is counted, and so
// are the record's values its row has no column for.
std::string MeasureColumns(const CSurveyRecord& record, TColumnLosses& losses)
{
    const TMeasureRow& row = MeasureRowOf(record);
    std::string text;
    TWrittenValues written;
    for (std::size_t i = 0; i < row.Columns.size(); ++i) {
        const TColumn& column = row.Columns[i];
        text += column.Label;
        if (!column.Value) {
            text += std::string(kValueWidths[i], ' ');
            continue;
        }
        written.push_back(column.Value);
        const std::string value = FormatText(kValueFormats[i], {record.*column.Value});
        if (value.size() > kValueWidths[i])
            losses.ValuesTooWide.Add(std::string(Trimmed(column.Label)) + " " + value + " of \"" + NameOf(record));
        text += value;
    }
    CountValuesLeftOut(record, NameOf(record), written, losses.ValuesLeftOut);
    return text;
}

constexpr std::size_t kIdentificationWidth = 15;

// The name and code columns cut to their 15 characters, each cut counted, the codes that find no
// column, and what the measurement columns could not hold.
struct TIdentificationCuts
{
    TCutTexts Names{kIdentificationWidth};
    TCutTexts Codes{kIdentificationWidth};
    TColumnLosses Columns;
    TCounted CodesLeftOut;  // of records with a number and a name, which fill both columns
};

// Two 15-character columns: the number with leading zeros (or the code when the number is 0),
// then the name (or the code when the name is empty); texts right-aligned, longer ones cut. A name that
// only repeats the number (as a measure file names its points) leaves its column to the code; a code
// that finds no column is counted.
std::string IdentificationColumns(int number, const std::string& code, std::string name, TIdentificationCuts& cuts)
{
    if (number != 0 && name == FormatText("%d", {number}))
        name.clear();
    const bool codeShown = number == 0 || name.empty();
    if (!codeShown && !code.empty())
        cuts.CodesLeftOut.Add(code);
    const std::string shownCode = codeShown ? cuts.Codes.Cut(code) : std::string();
    const std::string first = number != 0 ? FormatText("%15.15d", {number}) : FormatText("%15s", {shownCode});
    return first + FormatText("%15s", {name.empty() ? shownCode : cuts.Names.Cut(name)});
}

// The record's index has four digits and counts on from 9999 to 0000, as a recorder numbers its
// lines: a longer number would move every column behind it.
constexpr int kIndexCount = 10'000;

std::string RecordLine(int position, const CSurveyRecord& record, TIdentificationCuts& cuts)
{
    const std::string identification = record.Kind == kStation
                                           ? IdentificationColumns(record.STA, record.STC, record.STS, cuts)
                                           : IdentificationColumns(record.PPT, record.PPC, record.PPD, cuts);
    return "   " + FormatText("%4.4d ", {position % kIndexCount}) + identification + MeasureColumns(record, cuts.Columns) + "\r\n";
}

}  // namespace

int CRec500Writer::Write()
{
    if (!OpenOutput())
        return -1;
    TIdentificationCuts cuts;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(RecordLine(i, mData.GetAt(i), cuts)))
            return -1;
    Tell(cuts.Names.Notice("name", "names"));
    Tell(cuts.Codes.Notice("code", "codes"));
    Tell(CountedSentence(cuts.CodesLeftOut.Count(),
                         "1 code of a record with a number and a name, which fill both Rec500 columns, was left "
                         "out: \"%1\".",
                         "%1 codes of records with a number and a name, which fill both Rec500 columns, were left "
                         "out; the first: \"%2\".",
                         Shown(cuts.CodesLeftOut.First())));
    Tell(CountedSentence(cuts.Columns.ValuesTooWide.Count(),
                         "1 value is wider than its Rec500 column, which moves the columns after it: %1\".",
                         "%1 values are wider than their Rec500 columns, which moves the columns after them; the "
                         "first: %2\".",
                         Shown(cuts.Columns.ValuesTooWide.First())));
    Tell(ValuesLeftOutNotice(cuts.Columns.ValuesLeftOut, "Rec500 line", "Rec500 lines"));
    TellHeightsLeftOut("Rec500");
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
