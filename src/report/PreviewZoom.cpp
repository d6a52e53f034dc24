/*
 * Turns zoom modes and typed texts into zoom factors in eighths. Listed modes index the factor
 * table, the typed mode is clamped, and the fitting modes divide the free view by the paper size.
 */
#include "report/PreviewZoom.h"

#include "model/ZRUtils.h"
#include "report/ReportRounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pelmora::report {
namespace {

constexpr std::array<double, 6> kListedZooms = {2.0, 1.0, 0.75, 0.5, 0.25, 0.1};
constexpr int kOnePageBorder = 40;   // pixels left free around one page
constexpr int kTwoPagesBorder = 60;  // around two pages and between them
constexpr double kEighths = 8.0;

}  // namespace

double InEighths(double factor)
{
    // Example: 0.1 x 8 = 0.8 truncates to 0, so the result is one eighth (0.125) instead of zero.
    const int eighths = Truncate(factor * kEighths);
    return eighths > 0 ? eighths / kEighths : 1.0 / kEighths;
}

double ZoomFactor(int mode, const TZoomFrame& frame, double typed)
{
    // The six listed modes are 0 to 5, in the same order as kListedZooms.
    if (mode >= kZoom200 && mode <= kZoom10)
        return InEighths(kListedZooms[static_cast<std::size_t>(mode)]);
    if (mode == kZoomTyped)
        return InEighths(std::clamp(typed, kMinTypedZoom, kMaxTypedZoom));
    // Without a paper size or a scale, the fitting modes fall back to 100 %, which avoids dividing
    // by zero.
    if (frame.PaperWidth <= 0 || frame.PaperHeight <= 0 || frame.PixelsPerDot <= 0)
        return InEighths(1.0);
    // These fits are in pixels per dot. Two pages share the width, so each gets half of what is
    // left after the wider border. Example: a 840 px view and a 4000-dot page give 800 / 4000 =
    // 0.2.
    const double fitWidth = frame.TwoPages ? (frame.ViewWidth - kTwoPagesBorder) / (2 * frame.PaperWidth)
                                           : (frame.ViewWidth - kOnePageBorder) / frame.PaperWidth;
    const double fitPage = std::min(fitWidth, (frame.ViewHeight - kOnePageBorder) / frame.PaperHeight);
    // Dividing by the 100 % scale turns pixels per dot into a factor. With 0.1 px per dot, the 0.2
    // fit gives 2.0, which is 200 %.
    return InEighths((mode == kZoomWidth ? fitWidth : fitPage) / frame.PixelsPerDot);
}

QString ZoomText(double factor)
{
    return QStringLiteral("%1%").arg(RoundEven(factor * 100), 3);
}

bool ReadTypedZoom(const QString& text, double& factor)
{
    QString number = text;
    const qsizetype percentSign = number.indexOf(QLatin1Char('%'));
    if (percentSign >= 0)
        number.remove(percentSign, 1);  // only the first "%" goes
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    int error = 0;
    const double percent = StrToFloatSafe(number.trimmed().toLatin1().toStdString(), error);
    if (error != 0 || !std::isfinite(percent))
        return false;
    // The text is a per cent: "12,5 %" becomes "12.5 ", then 12.5, then 0.125.
    factor = std::clamp(percent / 100, kMinTypedZoom, kMaxTypedZoom);
    return true;
}

}  // namespace pelmora::report
