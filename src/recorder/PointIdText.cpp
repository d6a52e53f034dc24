/*
 * Strips the zeros recorders write before point ids, keeping one zero for an id of zeros only.
 */
#include "recorder/PointIdText.h"

#include "model/SurveyRecords.h"

#include <algorithm>

namespace pelmora {

std::string_view WithoutLeadingZeros(std::string_view id)
{
    id = TrimBlanks(id);
    const std::size_t digits = id.find_first_not_of('0');
    // Npos means all zeros or blank: substr keeps at most one character.
    return digits == std::string_view::npos ? id.substr(0, std::min<std::size_t>(id.size(), 1)) : id.substr(digits);
}

}  // namespace pelmora
