#pragma once

#include "companion/FormatWriter.h"

#include <functional>
#include <optional>

namespace movrel {

// The units a job's values are declared in. The numbers are written as stored: the choice only
// names their unit in the output.
struct TGts700Units
{
    int Length = 0;  // 0 metre, 1 feet
    int Angle = 0;   // 0 degree, 1 gon
};

struct TGsiUnits
{
    int Length = 0;  // 0 metre, 1 feet
    int Angle = 0;   // 0 gon, 1 decimal degrees, 2 sexagesimal degrees, 3 mil
};

// Asks the user for the units once the output is open; no answer cancels the conversion.
using TGts700UnitsAsk = std::function<std::optional<TGts700Units>()>;
using TGsiUnitsAsk = std::function<std::optional<TGsiUnits>()>;

// Topcon GTS-700 / FC-6 job file: a header from the first record, then one block per station or point.
class CGts700Writer final : public CFormatWriter
{
public:
    CGts700Writer(const QString& outputPath, const CSurveyData& data, TGts700UnitsAsk askUnits);

    // Why an empty job is refused.
    static const char* const kNothingToWrite;

protected:
    int Write() override;

private:
    std::string Header(const TGts700Units& units) const;

    TGts700UnitsAsk mAskUnits;
};

// Leica GSI words: per record a code line, then the point identity and the measurement words. The words
// are GSI-8 while the job fits 8 characters a word, else GSI-16 (told); names and codes longer than a
// word are cut (told), a code that is no number is left off its line (told), and so are measured values
// the words of their point's line do not take (told).
class CGsiWriter final : public CFormatWriter
{
public:
    CGsiWriter(const QString& outputPath, const CSurveyData& data, TGsiUnitsAsk askUnits);

    static constexpr int kGsi8Width = 8;
    static constexpr int kGsi16Width = 16;

protected:
    int Write() override;

private:
    bool ChooseWordWidth();
    std::string Word(std::string_view head, char sign, std::string_view data) const;
    std::string RecordText(const CSurveyRecord& record, int position);

    TGsiUnitsAsk mAskUnits;
    int mAngleUnitDigit = 2;   // the GSI unit code: 2 gon, 3 decimal degrees, 4 sexagesimal, 5 mil
    int mLengthUnitDigit = 0;  // 0 metre, 1 feet
    int mAngleFactor = 100000;  // from an angle to its word's integer, by the angle unit
    int mWidth = kGsi8Width;
    TCutTexts mNames{kGsi8Width};
    TCutTexts mCodes{kGsi8Width};
    TCounted mCodesLeftOut;
    TCounted mValuesLeftOut;  // points, by name and the values their words leave out
    TCounted mNamesLosingZeros;  // names that begin with 0, which read back without it
};

}  // namespace movrel
