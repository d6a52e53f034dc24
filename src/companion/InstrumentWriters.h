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

// Leica GSI-8 words: per record a code line, then the point identity and the measurement words.
class CGsiWriter final : public CFormatWriter
{
public:
    CGsiWriter(const QString& outputPath, const CSurveyData& data, TGsiUnitsAsk askUnits);

protected:
    int Write() override;

private:
    std::string RecordText(const CSurveyRecord& record, int position) const;
    std::string MeasurementWords(const CSurveyRecord& record) const;

    TGsiUnitsAsk mAskUnits;
    int mAngleUnitDigit = 2;   // the GSI unit code: 2 gon, 3 decimal degrees, 4 sexagesimal, 5 mil
    int mLengthUnitDigit = 0;  // 0 metre, 1 feet
};

}  // namespace movrel
