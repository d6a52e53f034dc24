/*
 * Holds the fixed table of grid masks and the checks built on it. The table is built on the first
 * call to GridMasks and kept for the rest of the run, so FindGridMask returns pointers into it
 * that stay valid. MaskAccepts uses such an address to pick a pattern compiled once, and
 * TypedCellText chains the length limit, the case forcing and the whole-text match.
 */
#include "GridMasks.h"

#include <QLocale>
#include <QRegularExpression>

#include <vector>

namespace pelmora {

namespace
{

std::vector<TGridMask> BuildMasks()
{
    // The symbol is escaped so that a symbol such as '$' is matched literally; it is read once,
    // when the table is built.
    const QString currency = QRegularExpression::escape(QLocale::system().currencySymbol());
    return {
        {kMaskInteger, QStringLiteral("-?\\d*"), TMaskCase::Keep},
        {kMaskDouble, QStringLiteral("-?\\d*([.,]\\d*)?"), TMaskCase::Keep},
        {kMaskUpperCaseText, QStringLiteral("\\p{L}*"), TMaskCase::Upper},
        {kMaskLowerCaseText, QStringLiteral("\\p{L}*"), TMaskCase::Lower},
        {kMaskUpperCase, QStringLiteral(".*"), TMaskCase::Upper},
        {kMaskLowerCase, QStringLiteral(".*"), TMaskCase::Lower},
        {kMaskCurrency, QStringLiteral("(%1)?-?\\d*([.,]\\d*)?").arg(currency), TMaskCase::Keep},
        // Degrees, minutes and seconds may be written 12d30'15 or 12.3015, with a unit letter after.
        {kMaskAngle, QStringLiteral("-?[\\dd']*([.,]\\d*)?[\"dcr]?"), TMaskCase::Keep},
        {kMaskNumOrderText, QStringLiteral(".*"), TMaskCase::Keep},
        {kMaskDate, QStringLiteral("\\d{2}/\\d{2}/(\\d{2}|\\d{4})"), TMaskCase::Keep},
    };
}

QRegularExpression AnchoredPattern(const TGridMask& mask)
{
    // Anchoring makes the pattern match the whole text, so '12a' fails the integer mask instead of
    // matching its prefix.
    return QRegularExpression(QRegularExpression::anchoredPattern(mask.Pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

std::span<const TGridMask> GridMasks()
{
    static const std::vector<TGridMask> masks = BuildMasks();
    return masks;
}

const TGridMask* FindGridMask(const QString& name)
{
    for (const TGridMask& mask : GridMasks())
        if (mask.Name == name)
            return &mask;
    return nullptr;
}

QString ApplyMaskCase(const TGridMask& mask, const QString& text)
{
    switch (mask.Case) {
    case TMaskCase::Upper: return text.toUpper();
    case TMaskCase::Lower: return text.toLower();
    case TMaskCase::Keep: break;
    }
    return text;
}

bool MaskAccepts(const TGridMask& mask, const QString& text)
{
    if (text.isEmpty())
        return true;
    // The masks of the table are compiled once: a paste tests every field it writes.
    static const std::vector<QRegularExpression> compiled = [] {
        std::vector<QRegularExpression> patterns;
        for (const TGridMask& known : GridMasks())
            patterns.push_back(AnchoredPattern(known));
        return patterns;
    }();
    const std::span<const TGridMask> masks = GridMasks();
    // Only a mask lying inside the table has a compiled pattern; a copied mask is compiled anew on
    // each call.
    if (&mask >= masks.data() && &mask < masks.data() + masks.size())
        return compiled[static_cast<std::size_t>(&mask - masks.data())].match(text).hasMatch();
    return AnchoredPattern(mask).match(text).hasMatch();
}

std::optional<QString> TypedCellText(const QString& text, const QString& maskName, int maxLength)
{
    // Length is checked before the case is applied: with maxLength 3, 'abcd' is refused outright,
    // not cut.
    if (maxLength > 0 && text.size() > maxLength)
        return std::nullopt;
    const TGridMask* mask = FindGridMask(maskName);
    if (!mask)
        return text;
    QString typed = ApplyMaskCase(*mask, text);
    if (!MaskAccepts(*mask, typed))
        return std::nullopt;
    return typed;
}

bool MaskReadsValues(const QString& maskName)
{
    if (maskName.isEmpty())  // free text
        return false;
    // Only these five masks read values; any other mask name gives false.
    for (const char* mask : {kMaskInteger, kMaskDouble, kMaskCurrency, kMaskAngle, kMaskDate})
        if (maskName == QLatin1String(mask))
            return true;
    return false;
}

}  // namespace pelmora
