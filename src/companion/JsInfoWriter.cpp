#include "companion/JsInfoWriter.h"

#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/MeasuredValues.h"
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

// What the point lines could not hold as the job has it, each by its point.
struct TJsInfoLosses
{
    TCounted ValuesLeftOut;  // values beside those of the point's line
    TCounted NamesAsZero;    // names of coordinate lines, which begin with a number
    TCounted CodesLeftOut;   // codes of measured points, whose lines have no place for them
};

// The angle line of a measured point, its values and code counted where the line leaves them out.
std::string CountedAngleLine(const CSurveyRecord& point, bool distance, bool height, TJsInfoLosses& losses)
{
    const std::string name = NameOf(point.PPT, point.PPD);
    TWrittenValues written{&CSurveyRecord::RTH, &CSurveyRecord::RTV};
    if (distance)
        written.push_back(&CSurveyRecord::RTD);
    CountValuesLeftOut(point, name, written, losses.ValuesLeftOut);
    if (point.PointFlags & FieldMask({"PPC"}) && !point.PPC.empty())
        losses.CodesLeftOut.Add(point.PPC);
    return AngleLine(point, distance, height);
}

// The coordinate line of a point, its values counted where the line leaves them out and a name in
// place of the number counted.
std::string CoordinateLine(const CSurveyRecord& point, TJsInfoLosses& losses)
{
    const TWrittenValues written{&CSurveyRecord::RTX, &CSurveyRecord::RTY, &CSurveyRecord::RTZ};
    CountValuesLeftOut(point, NameOf(point.PPT, point.PPD), written, losses.ValuesLeftOut);
    if (point.PPT == 0 && !point.PPD.empty())
        losses.NamesAsZero.Add(point.PPD);
    return FormatText("%d:MA=%s,X=%.4f,Y=%.4f,Z=%.4f", {point.PPT, point.PPC, point.RTX, point.RTY, point.RTZ});
}

// The point's line without the station suffix; empty when the point has neither both angles nor all
// three coordinates. A measured point without its target height is written without "HV": leaving it
// out of the file would lose the point.
std::string PointLine(const CSurveyRecord& point, TJsInfoLosses& losses)
{
    static const std::uint32_t kAngles = FieldMask({"PPT", "RTH", "RTV"});
    static const std::uint32_t kCoordinates = FieldMask({"PPT", "RTX", "RTY", "RTZ"});
    const bool angles = HasAllFields(point.PointFlags, kAngles);
    const bool distance = point.PointFlags & FieldMask({"RTD"});
    const bool height = point.PointFlags & FieldMask({"PPH"});
    if (angles && height)
        return CountedAngleLine(point, distance, true, losses);
    if (HasAllFields(point.PointFlags, kCoordinates))
        return CoordinateLine(point, losses);
    if (angles)
        return CountedAngleLine(point, distance, false, losses);
    return {};
}

// The notices of the losses, empty ones among them.
QStringList LossNotices(const TJsInfoLosses& losses)
{
    return {ValuesLeftOutNotice(losses.ValuesLeftOut, "JSInfo line", "JSInfo lines"),
            CountedSentence(losses.NamesAsZero.Count(),
                            "1 point name is no number, which a JSInfo coordinate line needs: it is written as "
                            "point 0. It is \"%1\".",
                            "%1 point names are no numbers, which a JSInfo coordinate line needs: they are written as "
                            "point 0. The first is \"%2\".",
                            Shown(losses.NamesAsZero.First())),
            CountedSentence(losses.CodesLeftOut.Count(),
                            "1 code of a measured point, which a JSInfo angle line has no place for, was left out: "
                            "\"%1\".",
                            "%1 codes of measured points, which a JSInfo angle line has no place for, were left out; "
                            "the first: \"%2\".",
                            Shown(losses.CodesLeftOut.First()))};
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
    TJsInfoLosses losses;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        std::string line;
        if (record.Kind == kStation) {
            if (record.StationFlags & FieldMask({"STC"}))
                stationSuffix = record.STC.empty() ? std::string() : ",MA=" + record.STC;
            line = StationLine(record);
        } else if (record.Kind == kPoint) {
            line = PointLine(record, losses);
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
    for (const QString& notice : LossNotices(losses))
        Tell(notice);
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
