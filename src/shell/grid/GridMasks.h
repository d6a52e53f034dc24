#pragma once

#include <QString>

#include <optional>
#include <span>

namespace pelmora {

// The ten named input masks of the table grid. A column names its mask; the cell editor accepts
// only what the mask's pattern allows and forces the letter case the mask asks for.
enum class TMaskCase { Keep, Upper, Lower };

struct TGridMask
{
    QString Name;     // "ZRGRID_DOUBLE", ...
    QString Pattern;  // a whole-text regular expression
    TMaskCase Case = TMaskCase::Keep;
};

inline constexpr const char* kMaskInteger = "ZRGRID_INTEGER";
inline constexpr const char* kMaskDouble = "ZRGRID_DOUBLE";
inline constexpr const char* kMaskUpperCaseText = "ZRGRID_UPPERCASETEXT";
inline constexpr const char* kMaskLowerCaseText = "ZRGRID_LOWERCASETEXT";
inline constexpr const char* kMaskUpperCase = "ZRGRID_UPPERCASE";
inline constexpr const char* kMaskLowerCase = "ZRGRID_LOWERCASE";
inline constexpr const char* kMaskCurrency = "ZRGRID_CURRENCY";
inline constexpr const char* kMaskAngle = "ZRGRID_ANGLE";
inline constexpr const char* kMaskNumOrderText = "ZRGRID_NUMORDERTEXT";
inline constexpr const char* kMaskDate = "ZRGRID_DATE";

// The masks in their fixed order.
std::span<const TGridMask> GridMasks();

// The mask of that name, or nullptr.
const TGridMask* FindGridMask(const QString& name);

// The text with the mask's letter case applied.
QString ApplyMaskCase(const TGridMask& mask, const QString& text);

// True when the whole text is what the mask allows (an empty text always is).
bool MaskAccepts(const TGridMask& mask, const QString& text);

// Typed text as a cell takes it: the letter case of the mask named `maskName`. Nothing when that mask does
// not allow it, or when the text is longer than `maxLength` (0: no limit), as the cell editor takes no more:
// a text cut to the column would be another text (two names cut to one name). A column without a mask
// takes any text.
std::optional<QString> TypedCellText(const QString& text, const QString& maskName, int maxLength);

// Whether a column of that mask shows its owner's reading of a typed text (a number, an angle, a date),
// not the text itself.
bool MaskReadsValues(const QString& maskName);

}  // namespace pelmora
