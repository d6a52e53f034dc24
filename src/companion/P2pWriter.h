#pragma once

#include "companion/FormatWriter.h"
#include "companion/P2pUnits.h"

namespace movrel {

// Pythagoras files (.p2p): a header line with the kind of measurement and the units the user
// chooses, then one tab-separated line per station ("S") and per point ("M"). The kind of
// measurement (coordinates, or angles with a horizontal or slope distance) is chosen once from
// the fields the job's points carry (its stations' when no point fits one); a missing value is written
// as "--", and the measures of records of another kind, which the file cannot hold, are told.
class CP2pWriter final : public CFormatWriter
{
public:
    // Without a question the file states the units last chosen in this run.
    CP2pWriter(const QString& outputPath, const CSurveyData& data, TP2pUnitsAsk askUnits);

protected:
    int Write() override;

private:
    TP2pUnitsAsk mAskUnits;
};

}  // namespace movrel
