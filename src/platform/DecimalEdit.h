#pragma once

// Number edits as the user types and sees numbers: the decimal separator of the user's locale, no
// group separators.

#include <QLocale>

class QLineEdit;

namespace pelmora {

// The user's locale for numbers: its decimal separator, no group separators written or accepted.
QLocale UserNumberLocale();

// Makes the edit take decimal numbers in the user's locale, right-aligned. A group separator typed is
// refused as a keystroke, so "2.312.345,6" typed in Italian reads 2312345.6.
void MakeDecimalEdit(QLineEdit* edit);

}  // namespace pelmora
