#pragma once

// Number edits as the user types and sees numbers: the decimal separator of the user's locale, no
// group separators.

#include <QLocale>

class QLineEdit;

namespace pelmora {

// The user's locale for numbers: its decimal separator, no group separators written or accepted.
QLocale UserNumberLocale();

// Makes the edit take decimal numbers in the user's locale, right-aligned. A point or a comma typed
// (the numeric keypad gives one or the other) becomes the locale's decimal separator, so no
// keystroke is lost and no number comes out ten times too large.
void MakeDecimalEdit(QLineEdit* edit);

}  // namespace pelmora
