#include "companion/CsvReader.h"

#include "companion/NumberText.h"
#include "companion/SurveyFields.h"

#include <utility>

namespace movrel {

namespace {

// Cuts the text up to the next separator off the rest; false when there is no separator.
bool TakeUntilSeparator(std::string_view& rest, std::string_view separator, std::string_view& field)
{
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos)
        return false;
    field = rest.substr(0, at);
    rest.remove_prefix(at + separator.size());
    return true;
}

// Digits with an optional sign, as a point number is written.
bool IsWholeNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool HasZ(int layout) { return layout == kCsvPnXYZCode || layout == kCsvPnXYZ; }
bool HasCode(int layout) { return layout != kCsvPnXY; }

}  // namespace

CCsvReader::CCsvReader(const QString& inputPath, CSurveyData& data, TCsvImportOptions options)
    : CFormatReader(inputPath, data), mOptions(std::move(options))
{
}

std::string CCsvReader::EffectiveSeparator(std::string_view typed)
{
    std::string separator;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == '\\' && i + 1 < typed.size() && typed[i + 1] == 't') {
            separator += '\t';
            ++i;
        } else {
            separator += typed[i];
        }
    }
    return separator;
}

int CCsvReader::ReadRecords()
{
    const std::string separator = EffectiveSeparator(mOptions.Separator);
    if (OpenInput() != kReadOk)
        return kReadOpenFailed;
    DecodeText();  // point lists saved by a spreadsheet as UTF-8
    std::string_view line;
    while (ReadLine(line) == kLineRead) {
        if (Trimmed(line).empty())
            continue;
        if (ParseCsvLine(line, separator) != kReadOk) {
            CloseInput();
            return kReadNotCsv;
        }
        AddRecord(mRecord);
    }
    return CloseInput() == kReadOk ? kReadOk : kReadCloseFailed;
}

// A name that is a whole number is the point's number; any other name is kept whole as its text, with
// the number 0, as records name such points. No name, no number.
void CCsvReader::SetName(std::string_view name)
{
    const TSurveyField& number = *FindSurveyField("PPT");
    if (name.empty())
        return;
    if (IsWholeNumber(name) && SetFieldFromText(mRecord, number, name) == TFieldText::Taken)
        return;
    SetFieldFromText(mRecord, number, "0");
    SetFieldFromText(mRecord, *FindSurveyField("PPD"), name);
}

int CCsvReader::ParseCsvLine(std::string_view line, std::string_view separator)
{
    if (separator.empty())
        return kReadNotCsv;
    std::string_view rest = line;
    std::string_view number, x, y;
    if (!TakeUntilSeparator(rest, separator, number) || !TakeUntilSeparator(rest, separator, x)
        || !TakeUntilSeparator(rest, separator, y))
        return kReadNotCsv;
    if (mOptions.InvertXY)
        std::swap(x, y);

    std::string_view z = "0.000";
    if (HasZ(mOptions.Layout) && !TakeUntilSeparator(rest, separator, z)) {
        z = rest;
        rest = {};
    }

    mRecord = CSurveyRecord{};
    mRecord.Kind = kPoint;
    SetName(Trimmed(number));
    SetField(mRecord, *FindSurveyField("RTX"), x);
    SetField(mRecord, *FindSurveyField("RTY"), y);
    SetField(mRecord, *FindSurveyField("RTZ"), z);
    if (HasCode(mOptions.Layout)) {
        // A separator closing the line is not part of the code.
        if (rest.ends_with(separator))
            rest.remove_suffix(separator.size());
        mRecord.PPC = std::string(rest);
        mRecord.PointFlags |= FieldMask({"PPC"});
    }
    return kReadOk;
}

}  // namespace movrel
