#include "companion/TabAsciiWriter.h"

#include "companion/ConvertNotices.h"
#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/MeasuredValues.h"
#include "companion/SurveyFields.h"

#include <array>

namespace movrel {
namespace {

// The values of a line: the record's number, then the three or two values, each after a tab.
std::string Line(const std::string& name, std::initializer_list<double> values)
{
    std::string line = name;
    for (double value : values)
        line += FormatText("\t%.4f", {value});
    return line;
}

std::string PointName(const CSurveyRecord& record)
{
    return record.PPT != 0 ? FormatText("%d", {record.PPT}) : record.PPD;
}

// The line of a point, or of a station that carries point values; empty when the record has
// neither angles nor coordinates. A station's line with a distance names it by its number. The values
// written are noted.
std::string ValuesLine(const CSurveyRecord& record, TWrittenValues& written)
{
    static const std::uint32_t kWithDistance = FieldMask({"PPT", "RTH", "RTV", "RTD"});
    static const std::uint32_t kAnglesOnly = FieldMask({"PPT", "RTH", "RTV"});
    static const std::uint32_t kPosition = FieldMask({"PPT", "RTX", "RTY"});
    const std::uint32_t flags = record.PointFlags;
    if (HasAllFields(flags, kWithDistance)) {
        const std::string name = record.Kind == kStation ? FormatText("%d", {record.STA}) : PointName(record);
        written = {&CSurveyRecord::RTH, &CSurveyRecord::RTV, &CSurveyRecord::RTD};
        return Line(name, {record.RTH, record.RTV, record.RTD});
    }
    if (HasAllFields(flags, kAnglesOnly)) {
        written = {&CSurveyRecord::RTH, &CSurveyRecord::RTV};
        return Line(PointName(record), {record.RTH, record.RTV});
    }
    // A point without a height keeps its column, empty.
    if (HasAllFields(flags, kPosition)) {
        written = {&CSurveyRecord::RTX, &CSurveyRecord::RTY, &CSurveyRecord::RTZ};
        return Line(PointName(record), {record.RTX, record.RTY})
               + (flags & FieldMask({"RTZ"}) ? FormatText("\t%.4f", {record.RTZ}) : std::string("\t"));
    }
    return {};
}

// What the lines could not hold: points without a line, and values beside those a line writes.
struct TTabLosses
{
    TCounted PointsLeftOut;
    TCounted ValuesLeftOut;
};

// The record's line: its values, then its code. A point that gives no values is counted, as is one
// whose line leaves some of its values out.
std::string RecordText(const CSurveyRecord& record, TTabLosses& losses)
{
    std::string line;
    TWrittenValues written;
    if (record.Kind == kPoint || record.Kind == kStation)
        line = ValuesLine(record, written);
    if (line.empty() && record.Kind == kPoint)
        losses.PointsLeftOut.Add(PointName(record));
    if (!line.empty())
        CountValuesLeftOut(record, line.substr(0, line.find('\t')), written, losses.ValuesLeftOut);
    if (record.PointFlags & FieldMask({"PPC"}) && !record.PPC.empty())
        line += "\t" + record.PPC;
    if (!line.empty())
        line += "\r\n";
    return line;
}

}  // namespace

int CTabAsciiWriter::Write()
{
    if (!OpenOutput())
        return -1;
    TTabLosses losses;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(RecordText(mData.GetAt(i), losses)))
            return -1;
    const TCounted& pointsLeftOut = losses.PointsLeftOut;
    Tell(CountedSentence(pointsLeftOut.Count(),
                         "1 point has neither angles nor a position, or no number, which a tab-separated line needs: "
                         "its values were left out. It is \"%1\".",
                         "%1 points have neither angles nor a position, or no number, which a tab-separated line "
                         "needs: their values were left out. The first is \"%2\".",
                         Shown(pointsLeftOut.First())));
    Tell(ValuesLeftOutNotice(losses.ValuesLeftOut, "tab-separated line", "tab-separated lines"));
    TellHeightsLeftOut("tab-separated");
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
