#pragma once

// The number in a value field of a recorder file.

#include "model/SurveyRecords.h"

#include <string_view>

namespace pelmora {

// Read with a decimal point whatever the user's locale, a leading plus allowed; not valid when the
// text is blank or not a whole number (so "1,5" is refused everywhere, not only outside Italy).
TOptReal FieldNumber(std::string_view text);

}  // namespace pelmora
