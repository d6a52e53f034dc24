/*
 * Finds a field-book description by point name, scanning the rows in order and comparing the
 * trimmed names exactly.
 */
#include "model/FieldBook.h"

namespace pelmora {

bool TFieldBook::DescriptionOf(std::string_view pointName, std::string& description) const
{
    const std::string_view key = TrimBlanks(pointName);
    for (const auto& row : Items) {
        if (TrimBlanks(row->PointName.View()) == key) {
            description = row->Description.Str();
            return true;
        }
    }
    return false;
}

}  // namespace pelmora
