/*
 * Turns a report font spec into a QFont, and converts report texts between 8-bit bytes and QString
 * through the code page of a font charset.
 */
#include "report/ReportFont.h"

#include "platform/CodePage.h"
#include "report/ReportDefinition.h"

#include <algorithm>

namespace pelmora::report {

QFont MakeReportFont(const TFontSpec& spec)
{
    // The name bytes are taken as Latin-1.
    QFont font(QString::fromLatin1(spec.Name));
    font.setPointSizeF(std::max(1, spec.Size));
    font.setBold((spec.Style & kStyleBold) != 0);
    font.setItalic((spec.Style & kStyleItalic) != 0);
    font.setUnderline((spec.Style & kStyleUnderline) != 0);
    font.setStrikeOut((spec.Style & kStyleStrikeOut) != 0);
    return font;
}

QString DecodeReportText(std::string_view bytes, int charset)
{
    return DecodeText(bytes, CodePageForCharset(charset));
}

std::string EncodeReportText(const QString& text, int charset)
{
    return EncodeText(text, CodePageForCharset(charset));
}

}  // namespace pelmora::report
