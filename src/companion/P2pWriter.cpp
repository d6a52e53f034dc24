#include "companion/P2pWriter.h"

#include "companion/ConvertNotices.h"
#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/MeasuredValues.h"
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

// The first mode whose fields the flags carry, or null.
const TCoordinateMode* ModeOfFlags(std::uint32_t flags)
{
    for (const TCoordinateMode& mode : kModes)
        if (HasAllFields(flags, MaskOf(mode)))
            return &mode;
    return nullptr;
}

// The mode of the whole job, or null when its records carry none of the field sets. The points decide:
// the coordinates a station of a measured job carries would otherwise hide every observation. Without
// a point that fits a mode, the stations do.
const TCoordinateMode* ModeOf(const CSurveyData& data)
{
    std::uint32_t points = 0;
    std::uint32_t all = 0;
    for (int i = 0; i < data.GetSize(); ++i) {
        const CSurveyRecord& record = data.GetAt(i);
        all |= record.PointFlags;
        if (record.Kind == kPoint)
            points |= record.PointFlags;
    }
    const TCoordinateMode* mode = ModeOfFlags(points);
    return mode ? mode : ModeOfFlags(all);
}

// The kind word of the header; empty without a mode.
std::string_view KindWordOf(const TCoordinateMode* mode, int inputKind)
{
    if (!mode)
        return {};
    return !mode->KindWord.empty() ? mode->KindWord : inputKind == kInputMeasureFile ? "ENZ" : "NEZ";
}

std::string HeaderLine(const TCoordinateMode* mode, int inputKind, const TP2pUnits& units)
{
    return FormatText("H\t%s,%s,%s,%s\r\n", {KindWordOf(mode, inputKind), LengthUnitWord(units.Length),
                                             AngleUnitWord(units.Angle), DirectionWord(units.Direction)});
}

// A p2p file holds one kind of measure: the measures of records of another kind are "--".
QString OtherMeasuresNotice(const TCounted& records, const TCoordinateMode* mode, int inputKind)
{
    if (records.Count() == 0)
        return {};
    const std::string_view kind = KindWordOf(mode, inputKind);
    const QString kindText = kind.empty() ? QStringLiteral("none") : Shown(kind);
    if (records.Count() == 1)
        return QStringLiteral("A p2p file holds one kind of measure, here %1: the measures of 1 record of another "
                              "kind are written as \"--\". It is \"%2\".")
            .arg(kindText, Shown(records.First()));
    return QStringLiteral("A p2p file holds one kind of measure, here %1: the measures of %2 records of another kind "
                          "are written as \"--\". The first is \"%3\".")
        .arg(kindText)
        .arg(records.Count())
        .arg(Shown(records.First()));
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

// The values of the group's columns the record carries: those its line writes.
TWrittenValues WrittenValues(const CSurveyRecord& record, const TCoordinateMode* mode)
{
    TWrittenValues written;
    if (!mode)
        return written;
    for (const TMeasureColumn& column : *mode->Group) {
        const TSurveyField* field = FindSurveyField(column.Field);
        if (field && HasField(record, *field))
            if (const auto* member = std::get_if<double CSurveyRecord::*>(&field->Member))
                written.push_back(*member);
    }
    return written;
}

// The point's name: its description, else its number, else "--".
std::string PointName(const CSurveyRecord& point)
{
    if (point.PointFlags & FieldMask({"PPD"}) && !point.PPD.empty())
        return point.PPD;
    return ValueOrMissing(point, "PPT", "%d");
}

// A code that is present but empty gives an empty code column.
std::string PointCode(const CSurveyRecord& point)
{
    return point.PointFlags & FieldMask({"PPC"}) ? "\t" + point.PPC : std::string();
}

std::string PointLine(const CSurveyRecord& point, const TCoordinateMode* mode)
{
    return "M\t" + PointName(point) + "\t" + MeasureGroup(point, mode) + "\t" + ValueOrMissing(point, "PPH", "%.3f")
           + PointCode(point) + "\r\n";
}

// The station's name: its name, else its number, else "--".
std::string StationName(const CSurveyRecord& station)
{
    return station.StationFlags & FieldMask({"STS"}) && !station.STS.empty() ? station.STS
                                                                              : ValueOrMissing(station, "STA", "%d");
}

std::string StationLine(const CSurveyRecord& station, const TCoordinateMode* mode)
{
    const std::string name = StationName(station);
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
    TCounted otherMeasures;  // records whose measures the file's kind does not show at all
    TCounted valuesLeftOut;  // records whose measures it shows in part
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        std::string line;
        if (record.Kind == kStation)
            line = StationLine(record, mode);
        else if (record.Kind == kPoint)
            line = PointLine(record, mode);
        const TWrittenValues written = WrittenValues(record, mode);
        const std::string name = record.Kind == kStation ? StationName(record) : PointName(record);
        if (!line.empty() && written.empty() && ModeOfFlags(record.PointFlags))
            otherMeasures.Add(name);
        else if (!line.empty())
            CountValuesLeftOut(record, name, written, valuesLeftOut);
        if (!WriteText(line))
            return -1;
    }
    Tell(OtherMeasuresNotice(otherMeasures, mode, mData.InputKind));
    Tell(ValuesLeftOutNotice(valuesLeftOut, "p2p line", "p2p lines"));
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
