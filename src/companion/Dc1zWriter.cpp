#include "companion/Dc1zWriter.h"

#include "companion/FormatText.h"
#include "companion/SurveyFields.h"

#include <variant>

namespace movrel {
namespace {

// "TAG:value" with CR LF: numbers as "%d", reals with four decimals, texts as they stand.
std::string TagLine(const CSurveyRecord& record, const TSurveyField& field)
{
    const std::string value = std::visit(
        [&record](auto member) -> std::string {
            using TValue = std::remove_cvref_t<decltype(record.*member)>;
            if constexpr (std::is_same_v<TValue, double>)
                return FormatText("%.4f", {record.*member});
            else
                return FormatText(std::is_same_v<TValue, int> ? "%d" : "%s", {record.*member});
        },
        field.Member);
    return std::string(field.Id) + ':' + value + "\r\n";
}

// The lines of one flag word's present fields, in bit order. Fields beyond the DC1-Z tags
// (such as the backsight fields) have no tag and are left out.
std::string TagLines(const CSurveyRecord& record, TFlagWord word)
{
    std::string text;
    for (const TSurveyField& field : SurveyFields())
        if (field.Word == word && IsDc1zTag(field) && HasField(record, field))
            text += TagLine(record, field);
    return text;
}

std::string RecordText(const CSurveyRecord& record)
{
    if (record.Kind == kStation)
        return TagLines(record, TFlagWord::Station);
    if (record.Kind == kPoint)
        return TagLines(record, TFlagWord::Point);
    return {};
}

}  // namespace

int CDc1zWriter::Write()
{
    if (!OpenOutput())
        return -1;
    // An empty container gives the opening line alone, which the reader takes as an empty job.
    std::string header = "ENQ:DC1\r\n";
    if (mData.GetSize() > 0)
        header += TagLines(mData.GetAt(0), TFlagWord::Header);
    if (!WriteText(header))
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(RecordText(mData.GetAt(i))))
            return -1;
    return CloseOutput() ? 0 : -1;
}

}  // namespace movrel
