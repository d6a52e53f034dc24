/*
 * Formats the number with FixedNumberText, then replaces its first '.' with the separator; for
 * example "3.50" with "," becomes "3,50".
 */
#include "report/FieldText.h"

#include "model/FixedNumberText.h"

namespace pelmora::report {

std::string FixedFieldText(double value, int precision, int decimals, const std::string& separator)
{
    std::string text = FixedNumberText(value, precision, decimals);
    const std::size_t point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

}  // namespace pelmora::report
