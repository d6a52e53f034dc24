#include "companion/DxfWriter.h"

#include "companion/ConvertNotices.h"
#include "companion/FormatText.h"
#include "companion/SurveyFields.h"

#include <array>

namespace movrel {
namespace {

using O = TDxfOutSettings;

// Empty HEADER, TABLES and BLOCKS sections: layers come into being by use.
constexpr std::string_view kHead =
    " 0\r\nSECTION\r\n 2\r\nHEADER\r\n 0\r\nENDSEC\r\n"
    " 0\r\nSECTION\r\n 2\r\nTABLES\r\n 0\r\nENDSEC\r\n"
    " 0\r\nSECTION\r\n 2\r\nBLOCKS\r\n 0\r\nENDSEC\r\n"
    " 0\r\nSECTION\r\n 2\r\nENTITIES\r\n";
constexpr std::string_view kTail = " 0\r\nENDSEC\r\n 0\r\nEOF\r\n";

// One TEXT written beside a point: which field it shows, its own layer (or layer "0" when the
// options put all labels in one layer), its size and its offset from the point.
struct TDxfLabel
{
    TDxfLabelValue Value;
    const char* Field;  // the label is written when the point has this field
    const char* OwnLayer;
    bool FollowsSameLayer;
    int O::*Size;
    double O::*OffsetX;
    double O::*OffsetY;
};

const std::array<TDxfLabel, 3> kLabels = {{
    {TDxfLabelValue::Code, "PPC", "2", false, &O::CodeTextSize, &O::CodeX, &O::CodeY},
    {TDxfLabelValue::Number, "PPT", "3", true, &O::NmbrTextSize, &O::NmbrX, &O::NmbrY},
    {TDxfLabelValue::Height, "RTZ", "4", true, &O::HeightTextSize, &O::HeightX, &O::HeightY},
}};

void Group(std::string& text, std::string_view code, std::string_view value)
{
    text.append(code).append("\r\n").append(value).append("\r\n");
}

// A text value on one line: a line break inside a code would end the group early.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The number, or the name of a point whose number is 0.
std::string PointName(const CSurveyRecord& record)
{
    return record.PPT == 0 && !record.PPD.empty() ? record.PPD : FormatText("%d", {record.PPT});
}

}  // namespace

CDxfWriter::CDxfWriter(const QString& outputPath, const CSurveyData& data, TDxfOptionsAsk askOptions)
    : CFormatWriter(outputPath, data), mAskOptions(std::move(askOptions))
{
}

int CDxfWriter::Write()
{
    if (!OpenOutput())
        return -1;
    const std::optional<TDxfOutSettings> options = mAskOptions ? mAskOptions() : TDxfOutSettings{};
    if (!options) {
        Cancel();
        return -1;
    }
    mOptions = *options;
    if (!WriteText(kHead))
        return -1;
    TCounted withoutPosition;
    TCounted withoutHeight;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        const std::string entity = EntityText(record);
        if (entity.empty() && record.Kind == kPoint)
            withoutPosition.Add(PointName(record));
        else if (!entity.empty() && !(record.PointFlags & FieldMask({"RTZ"})) && !mOptions.ZeroHeight)
            withoutHeight.Add(PointName(record));
        if (!WriteText(entity))
            return -1;
    }
    if (!WriteText(kTail))
        return -1;
    Tell(CountedSentence(withoutPosition.Count(),
                         "1 point has no position (X and Y), which a drawing needs, and was left out: \"%1\".",
                         "%1 points have no position (X and Y), which a drawing needs, and were left out; the first: "
                         "\"%2\".",
                         Shown(withoutPosition.First())));
    Tell(CountedSentence(withoutHeight.Count(),
                         "1 point has no height, which a POINT of a drawing cannot leave out: it is drawn at the height "
                         "0, without a height text. It is \"%1\".",
                         "%1 points have no height, which a POINT of a drawing cannot leave out: they are drawn at the "
                         "height 0, without a height text. The first is \"%2\".",
                         Shown(withoutHeight.First())));
    return CloseOutput() ? 0 : -1;
}

// The point and its labels; nothing for a record without plane coordinates. With the zero-height
// option every height is written as 0 (the container itself stays as read).
std::string CDxfWriter::EntityText(const CSurveyRecord& record) const
{
    static const std::uint32_t kPlane = FieldMask({"RTX", "RTY"});
    static const std::uint32_t kHeight = FieldMask({"RTZ"});
    static const std::array<std::uint32_t, 3> kLabelFields = {
        FieldMask({kLabels[0].Field}), FieldMask({kLabels[1].Field}), FieldMask({kLabels[2].Field})};
    if ((record.PointFlags & kPlane) != kPlane)
        return {};
    const double z = mOptions.ZeroHeight || !(record.PointFlags & kHeight) ? 0.0 : record.RTZ;

    std::string text;
    Group(text, " 0", "POINT");
    Group(text, " 8", "0");
    Group(text, " 10", RealText(record.RTX, 6));
    Group(text, " 20", RealText(record.RTY, 6));
    Group(text, " 30", RealText(z, 6));
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (!(record.PointFlags & kLabelFields[i]))
            continue;
        const TDxfLabel& label = kLabels[i];
        const std::string shown = LabelText(label.Value, record, z);
        if (shown.empty())
            continue;  // an empty code has no text to show
        Group(text, " 0", "TEXT");
        Group(text, " 8", label.FollowsSameLayer && mOptions.SameLayer ? "0" : label.OwnLayer);
        Group(text, " 40", IntText(mOptions.*label.Size));
        Group(text, " 1", shown);
        Group(text, " 10", RealText(record.RTX + mOptions.*label.OffsetX, 6));
        Group(text, " 20", RealText(record.RTY + mOptions.*label.OffsetY, 6));
        Group(text, " 30", RealText(z, 6));
    }
    return text;
}

std::string CDxfWriter::LabelText(TDxfLabelValue value, const CSurveyRecord& record, double height)
{
    switch (value) {
    case TDxfLabelValue::Code: return OneLine(record.PPC);
    case TDxfLabelValue::Number: return OneLine(PointName(record));
    case TDxfLabelValue::Height: break;
    }
    return RealText(height, 3);
}

}  // namespace movrel
