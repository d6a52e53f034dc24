#include "companion/CsvWriter.h"

#include "companion/CsvReader.h"
#include "companion/DeviceType.h"
#include "companion/FieldMatch.h"
#include "companion/FormatText.h"
#include "companion/SurveyFields.h"

namespace movrel {
namespace {

// Devices of sub-type 2 read every column followed by a comma; the others read commas between
// columns only.
constexpr int kCommaTerminatedSubType = 2;

bool LayoutHasCode(int layout)
{
    return layout == kCsvPnXYCode || layout == kCsvPnXYZCode;
}

std::string PointLine(const CSurveyRecord& point, bool commaTerminated, bool withCode)
{
    const std::string code = withCode ? point.PPC : std::string();
    if (commaTerminated)
        return FormatText("%04d,%+011.3f,%+011.3f,%+011.3f,%s,\r\n",
                          {point.PPT, point.RTX, point.RTY, point.RTZ, code});
    return FormatText("%04d,%+011.3f,%+011.3f,%+011.3f,%s\r\n", {point.PPT, point.RTX, point.RTY, point.RTZ, code});
}

}  // namespace

int CCsvWriter::Write()
{
    static const std::uint32_t kCoordinates = FieldMask({"PPT", "RTX", "RTY", "RTZ"});
    const bool commaTerminated = gDeviceSubType == kCommaTerminatedSubType;
    const bool withCode = LayoutHasCode(gCsvLayout);
    if (!OpenOutput())
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        if (HasAllFields(record.PointFlags, kCoordinates)
            && !WriteText(PointLine(record, commaTerminated, withCode)))
            return -1;
    }
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
