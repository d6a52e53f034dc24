#include "companion/CsvWriter.h"

#include "companion/ConvertNotices.h"
#include "companion/DeviceType.h"
#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/SurveyFields.h"


namespace movrel {
namespace {

// Devices of sub-type 2 read every column followed by a comma; the others read commas between
// columns only.
constexpr int kCommaTerminatedSubType = 2;

// The number with at least four digits, or the name of a point whose number is 0.
std::string NameColumn(const CSurveyRecord& point)
{
    return point.PPT == 0 && !point.PPD.empty() ? point.PPD : FormatText("%04d", {point.PPT});
}

// Number, X, Y, Z and code; a point without a height leaves its Z column empty. A comma in a name would
// start the next column (the code, the last column, is read to the end of the line and keeps its commas).
std::string PointLine(const CSurveyRecord& point, bool commaTerminated, TCounted& namesWithCommas)
{
    const std::string z = point.PointFlags & FieldMask({"RTZ"}) ? FormatText("%+011.3f", {point.RTZ}) : std::string();
    const std::string code = point.PointFlags & FieldMask({"PPC"}) ? point.PPC : std::string();
    return FormatText(commaTerminated ? "%s,%+011.3f,%+011.3f,%s,%s,\r\n" : "%s,%+011.3f,%+011.3f,%s,%s\r\n",
                      {WithoutCommas(NameColumn(point), namesWithCommas), point.RTX, point.RTY, z, code});
}

// The name as a message shows it.
std::string ShownName(const CSurveyRecord& point)
{
    if (point.PointFlags & FieldMask({"PPT"}))
        return NameColumn(point);
    return point.PPD;
}

}  // namespace

int CCsvWriter::Write()
{
    static const std::uint32_t kPosition = FieldMask({"PPT", "RTX", "RTY"});
    const bool commaTerminated = gDeviceSubType == kCommaTerminatedSubType;
    if (!OpenOutput())
        return -1;
    TCounted pointsLeftOut;
    TCounted namesWithCommas;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        if (!HasAllFields(record.PointFlags, kPosition)) {
            if (record.Kind == kPoint)
                pointsLeftOut.Add(ShownName(record));
            continue;
        }
        if (!WriteText(PointLine(record, commaTerminated, namesWithCommas)))
            return -1;
    }
    Tell(CountedSentence(pointsLeftOut.Count(),
                         "1 point has no position (X and Y) or no name, which a CSV list needs, and was left out: "
                         "\"%1\".",
                         "%1 points have no position (X and Y) or no name, which a CSV list needs, and were left "
                         "out; the first: \"%2\".",
                         Shown(pointsLeftOut.First())));
    Tell(CommasNotice(namesWithCommas, "name", "names", "the columns of a CSV list"));
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
