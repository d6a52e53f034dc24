#pragma once

#include <string_view>

namespace pelmora {

// A point id as recorders write it with zeros in front: "0012" gives "12", "0A01" "A01"; an id of
// zeros only is point 0 ("0000" gives "0"); blanks around it are dropped and a blank id stays blank.
std::string_view WithoutLeadingZeros(std::string_view id);

}  // namespace pelmora
