#pragma once

#include <string_view>

namespace pelmora {

// The number at the start of the text (blanks before it and a plus or minus sign allowed), read with a
// decimal point whatever the user's locale; what follows it is ignored. 0 when the text starts with no
// number or the number is not finite.
double LeadingNumber(std::string_view text);

}  // namespace pelmora
