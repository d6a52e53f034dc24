#pragma once

// What the row numbers of a big table need on screen: the row bar and the navigator's caption are sized
// for the largest number they may show, from its count of digits, never by measuring every row.

#include <QString>

class QFontMetrics;
class QHeaderView;

namespace pelmora {

// The digits of a number of rows, at least one.
int DigitCount(int number);

// A number of `digits` digits as wide as any such number can be in the font: the widest digit repeated.
QString WidestNumber(const QFontMetrics& metrics, int digits);

// The width at which a vertical header shows every number of `digits` digits whole, also in bold (the
// mark of a row that a filter lets through), with the style's margins around it.
int RowHeaderWidthFor(const QHeaderView& header, int digits);

}  // namespace pelmora
