#include "companion/InstrumentWriters.h"

#include "companion/FieldMatch.h"
#include "companion/NumberText.h"
#include "companion/SurveyFields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace movrel {
namespace {

using R = CSurveyRecord;
constexpr std::string_view kCrLf = "\r\n";

// The flag bits the two writers test, looked up once.
struct TFieldBits
{
    std::uint32_t STL, SOP, DAT, SIN;               // header word
    std::uint32_t STC, INH, TIM, TMP, PRS;          // station word
    std::uint32_t PPC, PPH, RTH, RTV, RTD, HOR, VER, RTX, RTY, RTZ;  // point word
};

const TFieldBits& Bits()
{
    static const TFieldBits bits{
        FieldMask({"STL"}), FieldMask({"SOP"}), FieldMask({"DAT"}), FieldMask({"SIN"}),
        FieldMask({"STC"}), FieldMask({"INH"}), FieldMask({"TIM"}), FieldMask({"TMP"}), FieldMask({"PRS"}),
        FieldMask({"PPC"}), FieldMask({"PPH"}), FieldMask({"RTH"}), FieldMask({"RTV"}), FieldMask({"RTD"}),
        FieldMask({"HOR"}), FieldMask({"VER"}), FieldMask({"RTX"}), FieldMask({"RTY"}), FieldMask({"RTZ"}),
    };
    return bits;
}

// ---- GTS-700 ----------------------------------------------------------------------------------

// A real of a measurement line: its flag bit, the member and the decimals it is written with.
struct TGtsValue
{
    std::uint32_t TFieldBits::*Bit;
    double R::*Member;
    int Decimals;
};

// The measurement line of a point: the first row whose fields are all present.
struct TGtsMeasurement
{
    const char* Tag;
    std::array<TGtsValue, 3> Values;
    std::size_t Count;
};

using B = TFieldBits;
const std::array<TGtsMeasurement, 3> kGtsMeasurements = {{
    {"SD ", {{{&B::RTH, &R::RTH, 4}, {&B::RTV, &R::RTV, 4}, {&B::RTD, &R::RTD, 3}}}, 3},
    {"HD ", {{{&B::RTH, &R::RTH, 4}, {&B::HOR, &R::HOR, 3}, {&B::VER, &R::VER, 3}}}, 3},
    {"HV ", {{{&B::RTH, &R::RTH, 4}, {&B::RTV, &R::RTV, 4}, {}}}, 2},
}};

// The base's locale-free number texts, reached from the free helpers below.
struct TNumberText : CFormatWriter
{
    using CFormatWriter::IntText;
    using CFormatWriter::RealText;
};

std::string Fixed(double value, int decimals) { return TNumberText::RealText(value, decimals); }
std::string Integer(long long value) { return TNumberText::IntText(value); }

std::string MeasurementLine(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    for (const TGtsMeasurement& row : kGtsMeasurements) {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < row.Count; ++i)
            mask |= bits.*row.Values[i].Bit;
        if (!HasAllFields(record.PointFlags, mask))
            continue;
        std::string line = row.Tag;
        for (std::size_t i = 0; i < row.Count; ++i) {
            if (i > 0)
                line += ',';
            line += Fixed(record.*row.Values[i].Member, row.Values[i].Decimals);
        }
        return line.append(kCrLf);
    }
    return {};
}

// ",<value>" when the field is present, else ", ".
std::string OptionalHeight(bool present, double value)
{
    return present ? std::string(",").append(Fixed(value, 3)) : std::string(", ");
}

std::string OptionalText(bool present, const std::string& value)
{
    return present ? "," + value : std::string();
}

std::string StationBlock(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    std::string text = "STN " + Integer(record.STA);
    text += OptionalHeight(record.StationFlags & bits.INH, record.INH);
    text += OptionalText(record.StationFlags & bits.STC, record.STC);
    text += kCrLf;
    if (HasAllFields(record.PointFlags, bits.RTX | bits.RTY | bits.RTZ))
        text += "XYZ " + Fixed(record.RTX, 3) + ',' + Fixed(record.RTY, 3) + ',' + Fixed(record.RTZ, 3)
                + std::string(kCrLf);
    return text;
}

std::string PointBlock(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    std::string text = "SS " + (record.PPT != 0 ? Integer(record.PPT) : record.PPD);
    text += OptionalHeight(record.PointFlags & bits.PPH, record.PPH);
    text += OptionalText(record.PointFlags & bits.PPC, record.PPC);
    text += kCrLf;
    return text + MeasurementLine(record);
}

// A record that is neither station nor point (only a job that holds nothing but its header has
// one) writes the empty-block mark instead of repeating the record before it.
std::string GtsBlock(const CSurveyRecord& record)
{
    switch (record.Kind) {
    case kStation: return StationBlock(record);
    case kPoint: return PointBlock(record);
    default: return "**\r\n";
    }
}

// ---- GSI --------------------------------------------------------------------------------------

// printf's "%+N.Nd" and "%N.Nd": at least `digits` digits, a minus sign or (when asked) a plus sign.
std::string SignedDigits(long long value, int digits, bool plusSign)
{
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    const std::string_view number(buffer.data(), std::size_t(end - buffer.data()));
    std::string text = value < 0 ? "-" : (plusSign ? "+" : "");
    if (number.size() < std::size_t(digits))
        text.append(std::size_t(digits) - number.size(), '0');
    return text.append(number);
}

// How far, in units in the last place, a product may lie from a whole step and still be that step.
constexpr double kStepSlackUlps = 4;

// The value in the word's unit steps, truncated toward zero. A value that is exact in decimal is held
// a hair beside it in binary (1.005 is 1.00499999999999989...), and its product with the factor a unit
// or two in the last place below the whole step it stands for (10049.999999999998): such a product is
// that step, so the cut keeps the last written digit. Values beyond the 64-bit range are held at its
// ends and a value that is not a number is 0, so no conversion is undefined.
long long TruncatedSteps(double value, int factor)
{
    double steps = value * factor;
    if (std::isnan(steps))
        return 0;
    const double nearest = std::round(steps);
    const double ulp = std::nextafter(std::abs(nearest), HUGE_VAL) - std::abs(nearest);
    steps = std::abs(steps - nearest) <= kStepSlackUlps * ulp ? nearest : std::trunc(steps);
    constexpr double kLimit = 9.2e18;
    if (steps >= kLimit)
        return static_cast<long long>(kLimit);
    if (steps <= -kLimit)
        return -static_cast<long long>(kLimit);
    return static_cast<long long>(steps);
}

enum class TGsiUnit { Length, Angle };

// One measurement word: word index, value, factor to the word's integer and its unit.
struct TGsiWord
{
    const char* Index;
    double R::*Value;
    int Factor;
    TGsiUnit Unit;
};

constexpr TGsiWord kEasting{"81", &R::RTX, 1000, TGsiUnit::Length};
constexpr TGsiWord kNorthing{"82", &R::RTY, 1000, TGsiUnit::Length};
constexpr TGsiWord kElevation{"83", &R::RTZ, 1000, TGsiUnit::Length};
constexpr TGsiWord kHorizontalAngle{"21", &R::RTH, 10000, TGsiUnit::Angle};
constexpr TGsiWord kVerticalAngle{"22", &R::RTV, 10000, TGsiUnit::Angle};
constexpr TGsiWord kSlopeDistance{"31", &R::RTD, 1000, TGsiUnit::Length};
constexpr TGsiWord kHorizontalDistance{"32", &R::HOR, 1000, TGsiUnit::Length};

// The words a record's point fields give, first match wins.
std::vector<const TGsiWord*> GsiWordsOf(std::uint32_t flags)
{
    const TFieldBits& bits = Bits();
    if (HasAllFields(flags, bits.RTX | bits.RTY | bits.RTZ))
        return {&kEasting, &kNorthing, &kElevation};
    if (!(flags & bits.RTH))
        return {};
    if (flags & bits.RTV) {
        if (flags & bits.RTD)
            return {&kHorizontalAngle, &kVerticalAngle, &kSlopeDistance};
        if (flags & bits.HOR)
            return {&kHorizontalAngle, &kVerticalAngle, &kHorizontalDistance};
        return {&kHorizontalAngle, &kVerticalAngle};
    }
    // Without a vertical angle the height is the point's elevation: it goes in its own word, not
    // in a second horizontal distance that a reader would take in place of the first.
    if (!(flags & bits.HOR))
        return {};
    if (flags & bits.RTZ)
        return {&kHorizontalAngle, &kHorizontalDistance, &kElevation};
    return {&kHorizontalAngle, &kHorizontalDistance};
}

// Number, name and code of a record; the code only when it is numeric text.
struct TGsiIdentity
{
    int Number = 0;
    std::string_view Name;
    std::string_view Code;
};

TGsiIdentity IdentityOf(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    const auto numericCode = [](bool present, const std::string& code) {
        return present && IsNumber(code) ? std::string_view(code) : std::string_view();
    };
    switch (record.Kind) {
    case kStation: return {record.STA, record.STS, numericCode(record.StationFlags & bits.STC, record.STC)};
    case kPoint: return {record.PPT, record.PPD, numericCode(record.PointFlags & bits.PPC, record.PPC)};
    default: return {};
    }
}

}  // namespace

// ---- CGts700Writer ----------------------------------------------------------------------------

const char* const CGts700Writer::kNothingToWrite = "The file holds no survey records: nothing was converted.";

CGts700Writer::CGts700Writer(const QString& outputPath, const CSurveyData& data, TGts700UnitsAsk askUnits)
    : CFormatWriter(outputPath, data), mAskUnits(std::move(askUnits))
{
}

int CGts700Writer::Write()
{
    if (mData.GetSize() == 0) {
        Fail(QString::fromLatin1(kNothingToWrite));
        return -1;
    }
    if (!OpenOutput())
        return -1;
    const std::optional<TGts700Units> units = mAskUnits ? mAskUnits() : TGts700Units{};
    if (!units) {
        Cancel();
        return -1;
    }
    if (!WriteText(Header(*units)))
        return -1;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(GtsBlock(mData.GetAt(i))))
            return -1;
    return CloseOutput() ? 0 : -1;
}

std::string CGts700Writer::Header(const TGts700Units& units) const
{
    const CSurveyRecord& first = mData.GetAt(0);
    const TFieldBits& bits = Bits();
    const auto line = [](std::string_view tag, std::string_view value) {
        return std::string(tag).append(value).append(kCrLf);
    };
    std::string text = "GTS-700 v2.0\r\n";
    if (first.HeaderFlags & bits.STL)
        text += line("JOB ", first.STL);
    const bool hasDate = first.HeaderFlags & bits.DAT;
    const bool hasTime = first.StationFlags & bits.TIM;
    if (hasDate || hasTime)
        text += line("DATE ", (hasDate ? first.DAT : std::string()) + OptionalText(hasTime, first.TIM));
    if (first.HeaderFlags & bits.SOP)
        text += line("NAME ", first.SOP);
    if (first.HeaderFlags & bits.SIN)
        text += line("INST ", first.SIN);
    text += line("UNITS ", std::string(units.Length == 1 ? "F" : "M") + (units.Angle == 1 ? ",G" : ",D"));
    const bool hasTemperature = first.StationFlags & bits.TMP;
    const bool hasPressure = first.StationFlags & bits.PRS;
    if (hasTemperature || hasPressure)
        text += line("ATMOS ", (hasTemperature ? Fixed(first.TMP, 4) : std::string(" "))
                                   + (hasPressure ? std::string(",").append(Fixed(first.PRS, 4)) : std::string()));
    return text;
}

// ---- CGsiWriter -------------------------------------------------------------------------------

CGsiWriter::CGsiWriter(const QString& outputPath, const CSurveyData& data, TGsiUnitsAsk askUnits)
    : CFormatWriter(outputPath, data), mAskUnits(std::move(askUnits))
{
}

int CGsiWriter::Write()
{
    if (!OpenOutput())
        return -1;
    const std::optional<TGsiUnits> units = mAskUnits ? mAskUnits() : TGsiUnits{};
    if (!units) {
        Cancel();
        return -1;
    }
    mAngleUnitDigit = units->Angle + 2;
    mLengthUnitDigit = units->Length;
    for (int i = 0; i < mData.GetSize(); ++i)
        if (!WriteText(RecordText(mData.GetAt(i), i)))
            return -1;
    return CloseOutput() ? 0 : -1;
}

std::string CGsiWriter::RecordText(const CSurveyRecord& record, int position) const
{
    const TGsiIdentity identity = IdentityOf(record);
    const long long block = 2LL * position + 1;
    std::string text = "41" + SignedDigits(block, 4, false) + '+' + std::string(identity.Code) + " \r\n";
    text += "11" + SignedDigits(block + 1, 4, false) + '+'
            + (identity.Number != 0 ? SignedDigits(identity.Number, 8, false) : std::string(identity.Name))
            + ' ';
    return text + MeasurementWords(record) + std::string(kCrLf);
}

std::string CGsiWriter::MeasurementWords(const CSurveyRecord& record) const
{
    std::string words;
    for (const TGsiWord* word : GsiWordsOf(record.PointFlags)) {
        const int unit = word->Unit == TGsiUnit::Length ? mLengthUnitDigit : mAngleUnitDigit;
        words += word->Index;
        words += "...";
        words += SignedDigits(unit, 1, false);
        words += SignedDigits(TruncatedSteps(record.*word->Value, word->Factor), 8, true);
        words += ' ';
    }
    return words;
}

}  // namespace movrel
