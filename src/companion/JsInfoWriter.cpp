#include "companion/JsInfoWriter.h"

#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/SurveyFields.h"

#include <QStringList>

namespace movrel {
namespace {

// The name after "MA=": the number, or the description when the number is 0.
std::string NameOf(int number, const std::string& text)
{
    return number != 0 ? FormatText("%d", {number}) : text;
}

// A station without an instrument height is written without "HT", as a point without its target
// height without "HV": a height of 0 would be taken as measured.
std::string StationLine(const CSurveyRecord& station)
{
    std::string line = FormatText("#:S,MA=%s", {NameOf(station.STA, station.STS)});
    if (station.StationFlags & FieldMask({"INH"}))
        line += FormatText(",HT=%.4f", {station.INH});
    return line;
}

// A measured point: "#:u" with its distance, "#:v" without, then its target height when it has one.
std::string AngleLine(const CSurveyRecord& point, bool withDistance, bool withHeight)
{
    std::string line = FormatText(withDistance ? "#:u,MA=%s,AH=%.4f,AV=%.4f" : "#:v,MA=%s,AH=%.4f,AV=%.4f",
                                  {NameOf(point.PPT, point.PPD), point.RTH, point.RTV});
    if (withDistance)
        line += FormatText(",DI=%.4f", {point.RTD});
    if (withHeight)
        line += FormatText(",HV=%.4f", {point.PPH});
    return line;
}

// The point's line without the station suffix; empty when the point has neither both angles nor all
// three coordinates. A measured point without its target height is written without "HV": leaving it
// out of the file would lose the point.
std::string PointLine(const CSurveyRecord& point)
{
    static const std::uint32_t kAngles = FieldMask({"PPT", "RTH", "RTV"});
    static const std::uint32_t kCoordinates = FieldMask({"PPT", "RTX", "RTY", "RTZ"});
    const bool angles = HasAllFields(point.PointFlags, kAngles);
    const bool distance = point.PointFlags & FieldMask({"RTD"});
    const bool height = point.PointFlags & FieldMask({"PPH"});
    if (angles && height)
        return AngleLine(point, distance, true);
    if (HasAllFields(point.PointFlags, kCoordinates))
        return FormatText("%d:MA=%s,X=%.4f,Y=%.4f,Z=%.4f", {point.PPT, point.PPC, point.RTX, point.RTY, point.RTZ});
    if (angles)
        return AngleLine(point, distance, false);
    return {};
}

// What a point that no line can hold lacks, of the angles or coordinates it has in part.
QString MissingFields(const CSurveyRecord& point)
{
    const auto has = [&point](const char* field) { return (point.PointFlags & FieldMask({field})) != 0; };
    QStringList missing;
    if (!has("PPT"))
        missing.append(QStringLiteral("the point number"));
    if (has("RTH") || has("RTV")) {
        if (!has("RTH"))
            missing.append(QStringLiteral("the horizontal angle"));
        if (!has("RTV"))
            missing.append(QStringLiteral("the vertical angle"));
    }
    QStringList axes;
    for (const char* axis : {"RTX", "RTY", "RTZ"})
        if (!has(axis))
            axes.append(QString(QLatin1Char(axis[2])));
    if (!axes.isEmpty() && axes.size() < 3)
        missing.append(QStringLiteral("the %1 coordinate%2").arg(axes.join(QLatin1String(" and ")),
                                                                 axes.size() > 1 ? QStringLiteral("s") : QString()));
    return missing.join(QLatin1String(" and "));
}

QString UnwritablePointText(const CSurveyRecord& point)
{
    const std::string name = point.PointFlags & FieldMask({"PPT"}) ? NameOf(point.PPT, point.PPD) : point.PPD;
    const QString shownName = QString::fromLatin1(name.data(), qsizetype(name.size()));
    const QString missing = MissingFields(point);
    if (missing.isEmpty())
        return QStringLiteral("Point %1 has neither angles nor coordinates: a JSInfo file cannot hold it.")
            .arg(shownName);
    return QStringLiteral("Point %1 lacks %2: a JSInfo file cannot hold it.").arg(shownName, missing);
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
