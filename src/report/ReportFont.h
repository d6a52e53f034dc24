#pragma once

// The Qt font of a report item or spool record, and the decoding of its 8-bit texts.

#include "report/TextMeasure.h"

#include <QFont>
#include <QString>

#include <string_view>

namespace pelmora::report {

// Font of the given name, point size and style bits; a size below 1 point becomes 1.
QFont MakeReportFont(const TFontSpec& spec);

// An 8-bit report text in the code page of the font charset (1 = Western).
QString DecodeReportText(std::string_view bytes, int charset);
std::string EncodeReportText(const QString& text, int charset);

}  // namespace pelmora::report
