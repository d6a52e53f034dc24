#include "companion/UserDefWriter.h"

#include "companion/FormatText.h"
#include "companion/SurveyFields.h"
#include "platform/CodePage.h"

#include <array>

namespace movrel {
namespace {

// The conversion letter and the default layout of each value type.
struct TTypeLayout
{
    char Conversion;
    std::string_view Default;
};

constexpr TTypeLayout LayoutOf(int CSurveyRecord::*) { return {'d', "%d"}; }
constexpr TTypeLayout LayoutOf(double CSurveyRecord::*) { return {'f', "%6.3f"}; }
constexpr TTypeLayout LayoutOf(std::string CSurveyRecord::*) { return {'s', "%s"}; }

// Flags, then a width, then a point and a precision: all a user's format may hold. Anything else
// (a letter, a second percent sign, a stray character) would make the layout depend on chance.
bool IsPlainLayout(const QString& format)
{
    if (format.isEmpty())
        return false;
    qsizetype i = 0;
    const auto skip = [&](auto accept) {
        while (i < format.size() && accept(format[i]))
            ++i;
    };
    skip([](QChar c) { return c == u'-' || c == u'+' || c == u' ' || c == u'0' || c == u'#'; });
    skip([](QChar c) { return c >= u'0' && c <= u'9'; });
    if (i < format.size() && format[i] == u'.') {
        ++i;
        skip([](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    return i == format.size();
}

// Every line break (CR LF, LF or CR) as CR LF, the way the file's readers expect it.
std::string WithFileLineEnds(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string Bytes(const QString& text)
{
    return pelmora::ToCodePage(text);
}

// The printf conversion of a field: the user's layout with the type's letter, or the default.
template <class TMember>
std::string ConversionOf(TMember member, const QString& format)
{
    const TTypeLayout layout = LayoutOf(member);
    return IsPlainLayout(format) ? std::string("%").append(format.toStdString()).append(1, layout.Conversion)
                                 : std::string(layout.Default);
}

// A line definition made ready for writing: who stands where, with expanded pre strings.
class TPreparedLine
{
public:
    explicit TPreparedLine(const TLineDefinition& line)
        : mPlaces(PlacesOf(line)), mEnd(ExpandEscapes(Bytes(line.EndString)) + "\n")
    {
        const auto fields = SurveyFields();
        for (std::size_t i = 0; i < kUserFieldCount; ++i) {
            mPreStrings[i] = ExpandEscapes(Bytes(line.Fields[i].PreStr));
            mConversions[i] = std::visit([&](auto member) { return ConversionOf(member, line.Fields[i].Format); },
                                         fields[i].Member);
        }
    }

    // The record's line with its end string: for the places in order, the pre string and the
    // field's value (nothing when the record lacks the field).
    std::string LineOf(const CSurveyRecord& record) const
    {
        const auto fields = SurveyFields();
        std::string text;
        for (const int place : mPlaces) {
            if (place < 0)
                continue;
            const std::size_t i = std::size_t(place);
            text += mPreStrings[i];
            if (HasField(record, fields[i]))
                text += std::visit([&](auto member) { return FormatText(mConversions[i], {record.*member}); },
                                   fields[i].Member);
        }
        return text + mEnd;
    }

private:
    TLinePlaces mPlaces;
    std::array<std::string, kUserFieldCount> mPreStrings;
    std::array<std::string, kUserFieldCount> mConversions;
    std::string mEnd;
};

}  // namespace

CUserDefWriter::CUserDefWriter(const QString& outputPath, const CSurveyData& data, TUserFormatAsk askFormat)
    : CFormatWriter(outputPath, data), mAskFormat(std::move(askFormat))
{
}

int CUserDefWriter::Write()
{
    if (!OpenOutput())
        return -1;
    TUserFormat format;
    if (mAskFormat) {
        std::optional<TUserFormat> answer = mAskFormat();
        if (!answer) {
            Cancel();
            return -1;
        }
        format = std::move(*answer);
    }
    if (!WriteText(WithFileLineEnds(Bytes(format.HeaderText) + "\n")))
        return -1;
    const TPreparedLine station(format.Station);
    const TPreparedLine point(format.Point);
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        const TPreparedLine* line = record.Kind == kStation ? &station : record.Kind == kPoint ? &point : nullptr;
        if (line && !WriteText(WithFileLineEnds(line->LineOf(record))))
            return -1;
    }
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
