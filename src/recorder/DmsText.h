#pragma once

#include <string>

namespace pelmora {

// Degrees, minutes and seconds written with their signs: degrees before the degree sign (the code-page
// byte 0xB0), minutes before the minute sign "'", seconds before the second sign (a double quotation
// mark). Returns decimal degrees, negative when the text holds a "-" anywhere. Only the degree sign:
// minutes and seconds are 0; no second sign: seconds are 0; no degree sign, or signs out of order
// (a second sign without a minute sign before it is out of order, except right behind the degrees): 0. Blanks
// are ignored and numbers read with a decimal point whatever the user's locale. The text is rewritten
// as the sign (blank or "-"), the degrees in 3 characters, the minutes in 2 and the seconds with the
// decimals the text had, each followed by its sign.
double DmsTextToDegrees(std::string& text);

}  // namespace pelmora
