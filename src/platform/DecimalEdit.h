#pragma once

// Number edits as the user types and sees numbers: the decimal separator of the user's locale, no
// group separators. Since numbers typed carry no group separators, a point and a comma are both the
// decimal separator whatever the locale (the numeric keypad gives one or the other), as in the table
// cells. Nothing typed is dropped or changed: a text that is no number stays as it was typed, and
// whoever takes the value refuses it with a message.

#include <QLocale>

#include <optional>

class QLineEdit;
class QString;

namespace pelmora {

// The user's locale for numbers: its decimal separator, no group separators written or accepted.
QLocale UserNumberLocale();

// A number as the user types it: blanks around it, an optional sign, digits with at most one decimal
// separator, a point or a comma. Nothing for any other text, the empty one included.
std::optional<double> ReadTypedNumber(const QString& text);

// Makes the edit a number edit, right-aligned. When the user leaves it, a number is shown with the
// user's decimal separator and at least `decimals` decimals, by adding zeros: what was typed is never
// rounded, and every digit typed stays, also beyond the 17 that the value holds. A text that is no
// number is left as it is.
void MakeDecimalEdit(QLineEdit* edit, int decimals);

// The number the edit holds; nothing when its text is empty or no number.
std::optional<double> DecimalEditValue(const QLineEdit* edit);

// Shows `value` with the user's decimal separator and `decimals` decimals.
void ShowDecimal(QLineEdit* edit, double value, int decimals);

}  // namespace pelmora
