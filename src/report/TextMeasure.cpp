/*
 * Gives text heights and widths in three ways: from a paint device's real font metrics, from a
 * fixed-pitch estimate of point size and resolution, and from a plain-text measure that ignores
 * the requested font and always measures Courier New at one size.
 */
#include "report/TextMeasure.h"

#include "report/ReportFont.h"
#include "report/ReportRounding.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace pelmora::report {
namespace {

constexpr double kPointsPerInch = 72.0;

class TDeviceMeasure final : public TTextMeasure
{
public:
    TDeviceMeasure(const QPaintDevice& device, int charset) : mDevice(device), mCharset(charset) {}

    double TextHeight(const TFontSpec& font) const override
    {
        return QFontMetricsF(MakeReportFont(font), &mDevice).height();
    }
    double TextWidth(const TFontSpec& font, std::string_view text) const override
    {
        // The 8-bit text is decoded with the charset first, so the measured characters are the
        // ones that will be drawn.
        return QFontMetricsF(MakeReportFont(font), &mDevice).horizontalAdvance(DecodeReportText(text, mCharset));
    }

private:
    const QPaintDevice& mDevice;
    int mCharset;
};

}  // namespace

double TFixedPitchMeasure::TextHeight(const TFontSpec& font) const
{
    // For example, a 10-point font at 300 dpi gives 1.2 × 10 × 300 / 72 = 50 dots.
    return 1.2 * font.Size * mDpiY / kPointsPerInch;
}

double TFixedPitchMeasure::TextWidth(const TFontSpec& font, std::string_view text) const
{
    // Every character gets the same width: at 10 points and 300 dpi that is 0.6 × 10 × 300 / 72 =
    // 25 dots each.
    return 0.6 * font.Size * mDpiX / kPointsPerInch * static_cast<double>(text.size());
}

namespace {

TFontSpec PlainTextFont()
{
    return {"Courier New", TPlainTextMeasure::kFontSize, 0};
}

}  // namespace

double TPlainTextMeasure::TextHeight(const TFontSpec&) const
{
    return mFixed.TextHeight(PlainTextFont());
}

double TPlainTextMeasure::TextWidth(const TFontSpec&, std::string_view text) const
{
    return mFixed.TextWidth(PlainTextFont(), text);
}

std::int32_t TPlainTextMeasure::CharacterWidth() const
{
    // The width of one digit, rounded with RoundEven, stands for the width of every character of
    // the plain-text font.
    return RoundEven(TextWidth(PlainTextFont(), "1"));
}

std::unique_ptr<TTextMeasure> MakeDeviceMeasure(const QPaintDevice& device, int charset)
{
    return std::make_unique<TDeviceMeasure>(device, charset);
}

}  // namespace pelmora::report
