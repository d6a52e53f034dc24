#pragma once

#include "companion/FormatWriter.h"
#include "companion/MovrelSettings.h"

#include <functional>
#include <optional>

namespace movrel {

// Asks the user for the DXF options once the output is open; no answer cancels the conversion.
using TDxfOptionsAsk = std::function<std::optional<TDxfOutSettings>()>;

// The fields a point's TEXT labels show.
enum class TDxfLabelValue { Code, Number, Height };

// A minimal ASCII DXF drawing: one POINT per point with plane coordinates, and beside it TEXT
// entities for its code (layer "2"), number or name (layer "3") and height (layer "4"). Points without
// a position, and points drawn at height 0 for want of one, are told.
class CDxfWriter final : public CFormatWriter
{
public:
    CDxfWriter(const QString& outputPath, const CSurveyData& data, TDxfOptionsAsk askOptions);

protected:
    int Write() override;

private:
    std::string EntityText(const CSurveyRecord& record) const;
    // What a label shows; the height as written with the point.
    static std::string LabelText(TDxfLabelValue value, const CSurveyRecord& record, double height);

    TDxfOptionsAsk mAskOptions;
    TDxfOutSettings mOptions;
};

}  // namespace movrel
