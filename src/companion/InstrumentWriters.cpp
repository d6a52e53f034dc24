#include "companion/InstrumentWriters.h"

#include "companion/FieldMatch.h"
#include "companion/MeasuredValues.h"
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

// A record's name that a line naming the record by its number alone leaves out, as a message shows it
// ("12 (PALO)"); empty when the record has no number, no name, or a name that only repeats the number.
std::string NameBesideNumber(const CSurveyRecord& record)
{
    const bool station = record.Kind == kStation;
    const int number = station ? record.STA : record.PPT;
    const std::string& name = station ? record.STS : record.PPD;
    const std::string numberText = Integer(number);
    if (number == 0 || Trimmed(name).empty() || Trimmed(name) == numberText)
        return {};
    return numberText + " (" + name + ")";
}

// "1 name was left out: the GSI lines name a record by its number when it has one: ...".
QString NamesBesideNumbersNotice(const TCounted& names, const std::string& lines)
{
    const std::string one =
        "1 name was left out: " + lines + " name a station or point by its number when it has one: %1.";
    const std::string several = "%1 names were left out: " + lines +
                                " name a station or point by its number when it has one; the first: %2.";
    return CountedSentence(names.Count(), one.c_str(), several.c_str(), Shown(names.First()));
}

// The measurement row of a point: the first whose fields it all has; none without.
const TGtsMeasurement* MeasurementRowOf(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    for (const TGtsMeasurement& row : kGtsMeasurements) {
        std::uint32_t mask = 0;
        for (std::size_t i = 0; i < row.Count; ++i)
            mask |= bits.*row.Values[i].Bit;
        if (HasAllFields(record.PointFlags, mask))
            return &row;
    }
    return nullptr;
}

std::string MeasurementLine(const CSurveyRecord& record)
{
    const TGtsMeasurement* row = MeasurementRowOf(record);
    if (!row)
        return {};
    std::string line = row->Tag;
    for (std::size_t i = 0; i < row->Count; ++i) {
        if (i > 0)
            line += ',';
        line += Fixed(record.*row->Values[i].Member, row->Values[i].Decimals);
    }
    return line.append(kCrLf);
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

// "XYZ x,y,z" for a station or point with a position; the height stays empty when it has none.
std::string CoordinateLine(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    if (!HasAllFields(record.PointFlags, bits.RTX | bits.RTY))
        return {};
    const std::string z = record.PointFlags & bits.RTZ ? Fixed(record.RTZ, 3) : std::string();
    return "XYZ " + Fixed(record.RTX, 3) + ',' + Fixed(record.RTY, 3) + ',' + z + std::string(kCrLf);
}

// A station or point by its number, or by its name when it has none.
std::string GtsName(const CSurveyRecord& record)
{
    if (record.Kind == kStation)
        return record.STA != 0 ? Integer(record.STA) : record.STS;
    return record.PPT != 0 ? Integer(record.PPT) : record.PPD;
}

// The blocks write names and codes without commas, which would start the next field of the line.
std::string StationBlock(const CSurveyRecord& record, TCounted& withCommas)
{
    const TFieldBits& bits = Bits();
    std::string text = "STN " + WithoutCommas(GtsName(record), withCommas);
    text += OptionalHeight(record.StationFlags & bits.INH, record.INH);
    if (record.StationFlags & bits.STC)
        text += "," + WithoutCommas(record.STC, withCommas);
    text += kCrLf;
    return text + CoordinateLine(record);
}

// The point, its measurement line and its coordinates (a point list gives coordinates only).
std::string PointBlock(const CSurveyRecord& record, TCounted& withCommas)
{
    const TFieldBits& bits = Bits();
    std::string text = "SS " + WithoutCommas(GtsName(record), withCommas);
    text += OptionalHeight(record.PointFlags & bits.PPH, record.PPH);
    if (record.PointFlags & bits.PPC)
        text += "," + WithoutCommas(record.PPC, withCommas);
    text += kCrLf;
    return text + MeasurementLine(record) + CoordinateLine(record);
}

// The measured values a block writes: a point's measurement line and the coordinates of either kind.
TWrittenValues GtsWrittenValues(const CSurveyRecord& record)
{
    TWrittenValues written;
    if (const TGtsMeasurement* row = MeasurementRowOf(record); row && record.Kind == kPoint)
        for (std::size_t i = 0; i < row->Count; ++i)
            written.push_back(row->Values[i].Member);
    if (!CoordinateLine(record).empty())
        written.insert(written.end(), {&R::RTX, &R::RTY, &R::RTZ});
    return written;
}

// A record that is neither station nor point (only a job that holds nothing but its header has
// one) writes the empty-block mark instead of repeating the record before it.
std::string GtsBlock(const CSurveyRecord& record, TCounted& withCommas)
{
    switch (record.Kind) {
    case kStation: return StationBlock(record, withCommas);
    case kPoint: return PointBlock(record, withCommas);
    default: return "**\r\n";
    }
}

// ---- GSI ----------------------------------------------------------------------------------------

// The digits of a number, without its sign.
std::string Digits(long long value)
{
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude).ptr;
    return std::string(buffer.data(), end);
}

// The text with zeros in front up to the width, as GSI words hold names, codes and values.
std::string ZeroPadded(std::string_view text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, '0').append(text);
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

// One measurement word: word index, the field it shows and its unit.
struct TGsiWord
{
    const char* Index;
    const char* Field;
    double R::*Value;
    TGsiUnit Unit;
};

constexpr TGsiWord kEasting{"81", "X", &R::RTX, TGsiUnit::Length};
constexpr TGsiWord kNorthing{"82", "Y", &R::RTY, TGsiUnit::Length};
constexpr TGsiWord kElevation{"83", "Z", &R::RTZ, TGsiUnit::Length};
constexpr TGsiWord kHorizontalAngle{"21", "the horizontal angle", &R::RTH, TGsiUnit::Angle};
constexpr TGsiWord kVerticalAngle{"22", "the vertical angle", &R::RTV, TGsiUnit::Angle};
constexpr TGsiWord kSlopeDistance{"31", "the slope distance", &R::RTD, TGsiUnit::Length};
constexpr TGsiWord kHorizontalDistance{"32", "the horizontal distance", &R::HOR, TGsiUnit::Length};

// The factor from a value to a word's integer, as GSI words hold them: lengths in thousandths of a metre
// or a foot; angles with five decimals (gon, decimal degrees, and degrees with minutes, seconds and their
// tenths after the point), mil with four, so that a whole circle fills the eight digits of a GSI-8 word.
constexpr int kLengthFactor = 1000;
constexpr int kAngleFactor = 100000;
constexpr int kMilFactor = 10000;
constexpr int kMilUnitDigit = 5;

int FactorOf(const TGsiWord& word, int angleFactor)
{
    return word.Unit == TGsiUnit::Length ? kLengthFactor : angleFactor;
}

// The words a record's point fields give, first match wins; a point's position needs its X and Y,
// its height comes when it has one.
std::vector<const TGsiWord*> GsiWordsOf(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    const std::uint32_t flags = record.PointFlags;
    std::vector<const TGsiWord*> words;
    if (HasAllFields(flags, bits.RTX | bits.RTY)) {
        words = {&kEasting, &kNorthing};
        if (flags & bits.RTZ)
            words.push_back(&kElevation);
        return words;
    }
    if (!(flags & bits.RTH))
        return {};
    if (flags & bits.RTV) {
        words = {&kHorizontalAngle, &kVerticalAngle};
        if (flags & bits.RTD)
            words.push_back(&kSlopeDistance);
        else if (flags & bits.HOR)
            words.push_back(&kHorizontalDistance);
        return words;
    }
    // Without a vertical angle the height is the point's elevation: it goes in its own word, not
    // in a second horizontal distance that a reader would take in place of the first.
    if (!(flags & bits.HOR))
        return {};
    words = {&kHorizontalAngle, &kHorizontalDistance};
    if (flags & bits.RTZ)
        words.push_back(&kElevation);
    return words;
}

// Number, name and code of a record; the code only when it is numeric text.
struct TGsiIdentity
{
    std::string Name;  // the number when it is not 0, else the name
    std::string_view Code;
    bool CodeLeftOut = false;  // a code that is no number
};

TGsiIdentity IdentityOf(const CSurveyRecord& record)
{
    const TFieldBits& bits = Bits();
    const auto identity = [](int number, const std::string& name, bool hasCode, const std::string& code) {
        const bool numeric = hasCode && IsNumber(code);
        return TGsiIdentity{number != 0 ? Integer(number) : name, numeric ? std::string_view(code) : std::string_view(),
                            hasCode && !numeric};
    };
    switch (record.Kind) {
    case kStation: return identity(record.STA, record.STS, record.StationFlags & bits.STC, record.STC);
    case kPoint: return identity(record.PPT, record.PPD, record.PointFlags & bits.PPC, record.PPC);
    default: return {};
    }
}

// The block numbers of a line have four digits and count on from 9999 to 0000, as a recorder numbers
// its blocks: a fifth digit would move every word behind it.
constexpr long long kBlockCount = 10'000;

std::string BlockNumber(long long block)
{
    return ZeroPadded(Digits(block % kBlockCount), 4);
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
    TCounted valuesLeftOut;
    TCounted namesLeftOut;
    TCounted textsWithCommas;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        if (!WriteText(GtsBlock(record, textsWithCommas)))
            return -1;
        if (record.Kind != kStation && record.Kind != kPoint)
            continue;
        CountValuesLeftOut(record, GtsName(record), GtsWrittenValues(record), valuesLeftOut);
        if (const std::string name = NameBesideNumber(record); !name.empty())
            namesLeftOut.Add(name);
    }
    Tell(ValuesLeftOutNotice(valuesLeftOut, "GTS-700 lines", "GTS-700 lines"));
    Tell(NamesBesideNumbersNotice(namesLeftOut, "GTS-700 lines"));
    Tell(CommasNotice(textsWithCommas, "name or code", "names or codes", "the fields of a GTS-700 line"));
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
    mAngleFactor = mAngleUnitDigit == kMilUnitDigit ? kMilFactor : kAngleFactor;
    if (!ChooseWordWidth())
        return -1;
    TCounted namesLeftOut;
    for (int i = 0; i < mData.GetSize(); ++i) {
        if (!WriteText(RecordText(mData.GetAt(i), i)))
            return -1;
        if (const std::string name = NameBesideNumber(mData.GetAt(i)); !name.empty())
            namesLeftOut.Add(name);
    }
    Tell(NamesBesideNumbersNotice(namesLeftOut, "GSI lines"));
    Tell(mNames.Notice("name", "names"));
    Tell(mCodes.Notice("code", "codes"));
    Tell(CountedSentence(mCodesLeftOut.Count(),
                         "1 code is no number, which a GSI code line cannot hold, and was left out: \"%1\".",
                         "%1 codes are no numbers, which a GSI code line cannot hold, and were left out; the first: "
                         "\"%2\".",
                         Shown(mCodesLeftOut.First())));
    Tell(ValuesLeftOutNotice(mValuesLeftOut, "GSI line", "GSI lines"));
    Tell(CountedSentence(mNamesLosingZeros.Count(),
                         "1 name begins with 0, which a GSI reader takes for the zeros in front of a word and drops: "
                         "\"%1\".",
                         "%1 names begin with 0, which a GSI reader takes for the zeros in front of a word and drops; "
                         "the first: \"%2\".",
                         Shown(mNamesLosingZeros.First())));
    TellHeightsLeftOut("GSI");
    return CloseOutput() ? 0 : -1;
}

// GSI-8 words hold 8 characters: a name, a code or a value that needs more makes the whole file GSI-16,
// which an instrument set to GSI-8 does not read, so the user is told. A value beyond the 16 digits of
// GSI-16 refuses the file.
bool CGsiWriter::ChooseWordWidth()
{
    mWidth = kGsi8Width;
    QString firstWide;
    for (int i = 0; i < mData.GetSize(); ++i) {
        const CSurveyRecord& record = mData.GetAt(i);
        const TGsiIdentity identity = IdentityOf(record);
        const QString name = identity.Name.empty() ? QStringLiteral("without a name") : Shown(identity.Name);
        if (firstWide.isEmpty() && identity.Name.size() > kGsi8Width)
            firstWide = QStringLiteral("the name %1").arg(name);
        if (firstWide.isEmpty() && identity.Code.size() > kGsi8Width)
            firstWide = QStringLiteral("the code %1 of %2").arg(Shown(identity.Code), name);
        for (const TGsiWord* word : GsiWordsOf(record)) {
            const double value = record.*word->Value;
            const std::size_t digits = Digits(TruncatedSteps(value, FactorOf(*word, mAngleFactor))).size();
            const QString what = QStringLiteral("%1 %2 of %3")
                                     .arg(QString::fromLatin1(word->Field), QString::fromStdString(Fixed(value, 4)), name);
            if (digits > kGsi16Width) {
                Fail(QStringLiteral("%1 has more digits than a GSI word holds (16): the file cannot be written.")
                         .arg(what));
                return false;
            }
            if (firstWide.isEmpty() && digits > kGsi8Width)
                firstWide = what;
        }
    }
    if (!firstWide.isEmpty()) {
        mWidth = kGsi16Width;
        Tell(QStringLiteral("The job does not fit the 8 characters of GSI-8 words (the first that needs more: %1): "
                            "the file is written in GSI-16.")
                 .arg(firstWide));
    }
    mNames = TCutTexts(mWidth);
    mCodes = TCutTexts(mWidth);
    return true;
}

// A word: its index and information, a sign, the data with zeros in front up to the width, a blank.
std::string CGsiWriter::Word(std::string_view head, char sign, std::string_view data) const
{
    return std::string(head).append(1, sign).append(ZeroPadded(data, std::size_t(mWidth))).append(1, ' ');
}

// The code line, then the line of the identity and measurement words; GSI-16 lines begin with "*".
std::string CGsiWriter::RecordText(const CSurveyRecord& record, int position)
{
    const TGsiIdentity identity = IdentityOf(record);
    if (identity.CodeLeftOut)
        mCodesLeftOut.Add(record.Kind == kStation ? record.STC : record.PPC);
    const std::string lead = mWidth == kGsi16Width ? "*" : "";
    const long long block = 2LL * position + 1;
    std::string text = lead + Word("41" + BlockNumber(block), '+', mCodes.Cut(identity.Code)) + "\r\n";
    text += lead + Word("11" + BlockNumber(block + 1), '+', mNames.Cut(identity.Name));
    const std::vector<const TGsiWord*> words = GsiWordsOf(record);
    if (!identity.Name.empty() && identity.Name.front() == '0')
        mNamesLosingZeros.Add(identity.Name);
    TWrittenValues written;
    for (const TGsiWord* word : words)
        written.push_back(word->Value);
    CountValuesLeftOut(record, identity.Name, written, mValuesLeftOut);
    for (const TGsiWord* word : words) {
        const int unit = word->Unit == TGsiUnit::Length ? mLengthUnitDigit : mAngleUnitDigit;
        const long long steps = TruncatedSteps(record.*word->Value, FactorOf(*word, mAngleFactor));
        text += Word(std::string(word->Index) + "..." + Digits(unit), steps < 0 ? '-' : '+', Digits(steps));
    }
    return text + std::string(kCrLf);
}

}  // namespace movrel
