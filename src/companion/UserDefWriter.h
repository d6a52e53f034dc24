#pragma once

#include "companion/FormatWriter.h"
#include "companion/UserFormatDefinitions.h"

namespace movrel {

// "User Defined files": one of the user's three formats. The file starts with the format's header
// text; then every station and every point record gives one line, assembled from the fields the
// record carries in the order of their positions on the station or point line, each after its pre
// string and laid out by the user's format, and closed by the line's end string. A user's format
// holds flags, width and precision only ("8.3", "-10"); an empty format, or one with anything else
// in it, takes the default of the field's type: "%d" for whole numbers, "%6.3f" for reals, "%s" for
// texts. Every line break, whether typed in the header or written as backslash-n, reaches the file
// as CR LF.
class CUserDefWriter final : public CFormatWriter
{
public:
    // Without a question the writer writes the empty format: an empty header line and one empty
    // line per station and point.
    CUserDefWriter(const QString& outputPath, const CSurveyData& data, TUserFormatAsk askFormat);

protected:
    int Write() override;

private:
    TUserFormatAsk mAskFormat;
};

}  // namespace movrel
