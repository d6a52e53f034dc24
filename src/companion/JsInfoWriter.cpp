#include "companion/JsInfoWriter.h"

#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/SurveyFields.h"

namespace movrel {
namespace {

// The name after "MA=": the number, or the description when the number is 0.
std::string NameOf(int number, const std::string& text)
{
    return number != 0 ? FormatText("%d", {number}) : text;
}

std::string StationLine(const CSurveyRecord& station)
{
    return FormatText("#:S,MA=%s,HT=%.4f", {NameOf(station.STA, station.STS), station.INH});
}

// The point's line without the station suffix; empty when the point has none of the three
// field sets a JSInfo line needs.
std::string PointLine(const CSurveyRecord& point)
{
    static const std::uint32_t kWithDistance = FieldMask({"PPT", "PPH", "RTH", "RTV", "RTD"});
    static const std::uint32_t kAnglesOnly = FieldMask({"PPT", "PPH", "RTH", "RTV"});
    static const std::uint32_t kCoordinates = FieldMask({"PPT", "RTX", "RTY", "RTZ"});
    const std::string name = NameOf(point.PPT, point.PPD);
    if (HasAllFields(point.PointFlags, kWithDistance))
        return FormatText("#:u,MA=%s,AH=%.4f,AV=%.4f,DI=%.4f,HV=%.4f",
                          {name, point.RTH, point.RTV, point.RTD, point.PPH});
    if (HasAllFields(point.PointFlags, kAnglesOnly))
        return FormatText("#:v,MA=%s,AH=%.4f,AV=%.4f,HV=%.4f", {name, point.RTH, point.RTV, point.PPH});
    if (HasAllFields(point.PointFlags, kCoordinates))
        return FormatText("%d:MA=%s,X=%.4f,Y=%.4f,Z=%.4f", {point.PPT, point.PPC, point.RTX, point.RTY, point.RTZ});
    return {};
}

QString UnwritablePointText(const CSurveyRecord& point)
{
    const std::string name = point.PointFlags & FieldMask({"PPT"}) ? NameOf(point.PPT, point.PPD) : point.PPD;
    return QStringLiteral("Point %1 has neither angles nor coordinates: a JSInfo file cannot hold it.")
        .arg(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

}  // namespace

int CJsInfoWriter::Write()
{
    if (!OpenOutput())
        return -1;
    // The code of the latest station that gave one; it ends every line until another does.
    std::string stationSuffix;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        std::string line;
        if (record.Kind == kStation) {
            if (record.StationFlags & FieldMask({"STC"}))
                stationSuffix = record.STC.empty() ? std::string() : ",MA=" + record.STC;
            line = StationLine(record);
        } else if (record.Kind == kPoint) {
            line = PointLine(record);
            if (line.empty()) {
                // Leaving the point out would lose it without a word: the file is refused instead.
                Fail(UnwritablePointText(record));
                return -1;
            }
        } else {
            continue;
        }
        if (!WriteText(line + stationSuffix + "\r\n"))
            return -1;
    }
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
