#include "companion/P2pWriter.h"

#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/P2pUnits.h"
#include "companion/SurveyFields.h"

#include <array>

namespace movrel {
namespace {

constexpr std::string_view kMissing = "--";

// One column of the measurement group: the real field it shows and its layout.
struct TMeasureColumn
{
    std::string_view Field;
    const char* Format;
};

using TMeasureGroup = std::array<TMeasureColumn, 3>;

constexpr TMeasureGroup kCoordinates = {{{"RTX", "%.3f"}, {"RTY", "%.3f"}, {"RTZ", "%.3f"}}};
constexpr TMeasureGroup kHorizontalDistance = {{{"RTH", "%.5f"}, {"RTV", "%.5f"}, {"HOR", "%.3f"}}};
constexpr TMeasureGroup kSlopeDistance = {{{"RTH", "%.5f"}, {"RTV", "%.5f"}, {"RTD", "%.3f"}}};

// The coordinate modes: the job fits the first mode whose fields its records carry between them.
struct TCoordinateMode
{
    std::array<std::string_view, 3> Fields;  // an empty name stands for none
    std::string_view KindWord;               // empty: by the input kind, "ENZ" or "NEZ"
    const TMeasureGroup* Group;
};

constexpr TCoordinateMode kModes[] = {
    {{"RTX", "RTY", "RTZ"}, "", &kCoordinates},
    {{"RTX", "RTY", ""}, "", &kCoordinates},
    {{"RTH", "RTV", "HOR"}, "HVD", &kHorizontalDistance},
    {{"RTH", "RTV", "RTD"}, "HVS", &kSlopeDistance},
    {{"RTH", "RTV", ""}, "HVD", &kHorizontalDistance},
};

std::uint32_t MaskOf(const TCoordinateMode& mode)
{
    std::uint32_t mask = 0;
    for (std::string_view id : mode.Fields)
        if (const TSurveyField* field = id.empty() ? nullptr : FindSurveyField(id))
            mask |= field->Mask();
    return mask;
}

// The mode of the whole job, or null when its records carry none of the field sets.
const TCoordinateMode* ModeOf(const CSurveyData& data)
{
    std::uint32_t combined = 0;
    for (int i = 0; i < data.GetSize(); ++i)
        combined |= data.GetAt(i).PointFlags;
    for (const TCoordinateMode& mode : kModes)
        if (HasAllFields(combined, MaskOf(mode)))
            return &mode;
    return nullptr;
}

std::string HeaderLine(const TCoordinateMode* mode, int inputKind, const TP2pUnits& units)
{
    std::string_view kind;
    if (mode)
        kind = !mode->KindWord.empty() ? mode->KindWord : inputKind == kInputMeasureFile ? "ENZ" : "NEZ";
    return FormatText("H\t%s,%s,%s,%s\r\n", {kind, LengthUnitWord(units.Length), AngleUnitWord(units.Angle),
                                             DirectionWord(units.Direction)});
}

// The field's value in the layout, or "--" when the record does not carry it.
std::string ValueOrMissing(const CSurveyRecord& record, std::string_view id, const char* format)
{
    const TSurveyField* field = FindSurveyField(id);
    if (!field || !HasField(record, *field))
        return std::string(kMissing);
    return std::visit([&](auto member) { return FormatText(format, {record.*member}); }, field->Member);
}

std::string MeasureGroup(const CSurveyRecord& record, const TCoordinateMode* mode)
{
    if (!mode)
        return "--\t--\t--";
    std::string text;
    for (const TMeasureColumn& column : *mode->Group) {
        if (!text.empty())
            text += '\t';
        text += ValueOrMissing(record, column.Field, column.Format);
    }
    return text;
}

// The point's name: its description, else its number, else "--".
std::string PointName(const CSurveyRecord& point)
{
    if (point.PointFlags & FieldMask({"PPD"}))
        return point.PPD;
    return ValueOrMissing(point, "PPT", "%d");
}

// A code that is present but empty repeats the code of the record before (none for the first).
std::string PointCode(const CSurveyData& data, int index)
{
    const CSurveyRecord& point = data.GetAt(index);
    if (!(point.PointFlags & FieldMask({"PPC"})))
        return {};
    if (!point.PPC.empty())
        return "\t" + point.PPC;
    return index > 0 ? "\t" + data.GetAt(index - 1).PPC : std::string("\t");
}

std::string PointLine(const CSurveyData& data, int index, const TCoordinateMode* mode)
{
    const CSurveyRecord& point = data.GetAt(index);
    return "M\t" + PointName(point) + "\t" + MeasureGroup(point, mode) + "\t" + ValueOrMissing(point, "PPH", "%.3f")
           + PointCode(data, index) + "\r\n";
}

std::string StationLine(const CSurveyRecord& station, const TCoordinateMode* mode)
{
    const std::string name =
        station.StationFlags & FieldMask({"STS"}) ? station.STS : ValueOrMissing(station, "STA", "%d");
    // The backsight is the point the station record names as such.
    const std::string backsight = ValueOrMissing(station, "BSPN", "%s");
    const std::string code =
        station.StationFlags & FieldMask({"STC"}) && !station.STC.empty() ? "\t" + station.STC : std::string();
    return "S\t" + name + "\t" + backsight + "\t" + ValueOrMissing(station, "INH", "%.3f") + "\t"
           + ValueOrMissing(station, "BSHA", "%.5f") + "\t" + MeasureGroup(station, mode) + code + "\r\n";
}

}  // namespace

CP2pWriter::CP2pWriter(const QString& outputPath, const CSurveyData& data, TP2pUnitsAsk askUnits)
    : CFormatWriter(outputPath, data), mAskUnits(std::move(askUnits))
{
}

int CP2pWriter::Write()
{
    if (!OpenOutput())
        return -1;
    if (mAskUnits) {
        const std::optional<TP2pUnits> units = mAskUnits();
        if (!units) {
            Cancel();
            return -1;
        }
        gP2pUnits = *units;
    }
    const TCoordinateMode* mode = ModeOf(mData);
    if (!WriteText(HeaderLine(mode, mData.InputKind, gP2pUnits)))
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        std::string line;
        if (record.Kind == kStation)
            line = StationLine(record, mode);
        else if (record.Kind == kPoint)
            line = PointLine(mData, i, mode);
        if (!WriteText(line))
            return -1;
    }
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
