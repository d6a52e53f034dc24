/*
 * Converts between the stored program preferences and the values the preferences dialog's controls
 * hold. PreferenceValuesOf widens the stored bytes to ints and decodes the folder and the two
 * letters from the code page. StorePreferenceValues goes the other way: it clamps each number to
 * its spin-box or byte range, normalizes the folder, encodes the letters, and keeps a stored
 * letter whenever the box is empty.
 */
#include "shell/PreferenceValues.h"

#include "model/ProgPref.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

std::uint8_t Decimals(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, kMinDecimals, kMaxDecimals));
}

std::int32_t DrawingSize(int value)
{
    return std::clamp(value, kMinDrawingSize, kMaxDrawingSize);
}

std::uint8_t ByteOf(int value)
{
    // Clamping before the cast prevents wrap-around: 300 stores 255 and -1 stores 0.
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

QString LetterText(char letter)
{
    // A stored NUL shows as an empty box rather than as a one-character string holding NUL.
    return letter == '\0' ? QString() : FromCodePage(std::string_view(&letter, 1));
}

// Only the first typed character is encoded. If the box is empty or the character encodes to no
// bytes, the stored letter is kept, and a character that encodes to several bytes keeps only its
// first byte.
char LetterOf(const QString& typed, char stored)
{
    const QString first = typed.left(1);
    if (first.isEmpty())
        return stored;
    const std::string encoded = ToCodePage(first);
    return encoded.empty() ? stored : encoded.front();
}

}  // namespace

TPreferenceValues PreferenceValuesOf(const TProgPref& pref)
{
    TPreferenceValues values;
    values.NDecXY = pref.NDecXY;
    values.NDecQt = pref.NDecQt;
    values.NDecAngol = pref.NDecAngol;
    values.NDecDist = pref.NDecDist;
    values.DimSimb = pref.DimSimb;
    values.DimText = pref.DimText;
    values.ViewText = pref.ViewText;
    values.PregeoPath = FromCodePage(pref.PregeoPath.View()).trimmed();
    values.CoordEN = pref.CoordEN;
    values.DistUM = pref.DistUM;
    values.AngUM = pref.AngUM;
    values.AngPrec = pref.AngPrec;
    values.AzimutType = pref.AzimutType;
    values.SymbOrd = LetterText(pref.SymbOrd);
    values.SymbAsc = LetterText(pref.SymbAsc);
    return values;
}

void StorePreferenceValues(const TPreferenceValues& values, TProgPref& pref)
{
    pref.NDecXY = Decimals(values.NDecXY);
    pref.NDecQt = Decimals(values.NDecQt);
    pref.NDecAngol = Decimals(values.NDecAngol);
    pref.NDecDist = Decimals(values.NDecDist);
    pref.DimSimb = DrawingSize(values.DimSimb);
    pref.DimText = DrawingSize(values.DimText);
    pref.ViewText = values.ViewText;
    // ToCodePage is applied after normalizing, so the appended backslash is part of what gets
    // stored.
    pref.PregeoPath = ToCodePage(NormalizedPregeoPath(values.PregeoPath));  // cut to 255 characters
    pref.CoordEN = values.CoordEN;
    pref.DistUM = ByteOf(values.DistUM);
    // Only 2 and 0 pass through unchanged; any other value, for example 1 or 5, stores
    // kAngUMDegMinSec.
    pref.AngUM = values.AngUM == kAngUMGon || values.AngUM == kAngUMDecimalDegrees
                     ? static_cast<std::uint8_t>(values.AngUM)
                     : static_cast<std::uint8_t>(kAngUMDegMinSec);
    pref.AngPrec = ByteOf(values.AngPrec);
    pref.AzimutType = ByteOf(values.AzimutType);
    pref.SymbOrd = LetterOf(values.SymbOrd, pref.SymbOrd);
    pref.SymbAsc = LetterOf(values.SymbAsc, pref.SymbAsc);
}

QString NormalizedPregeoPath(const QString& typed)
{
    // For example, " c:\pregeo " becomes "C:\PREGEO\", while an entry of only blanks stays empty
    // and gets no backslash.
    QString path = typed.toUpper().trimmed();
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('\\')))
        path += QLatin1Char('\\');
    return path;
}

QString AxisOrderCaption(const QString& prefix, const QString& first, const QString& second)
{
    return prefix + QLatin1Char(' ') + first + QLatin1Char(' ') + second;
}

}  // namespace pelmora
