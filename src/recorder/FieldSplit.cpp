/*
 * Splits a line into trimmed fields in a caller's list, reusing its strings between lines.
 */
#include "recorder/FieldSplit.h"

#include "model/SurveyRecords.h"

#include <algorithm>

namespace pelmora {

void SplitFields(std::string_view line, char separator, std::vector<std::string>& list, int maxCount)
{
    std::size_t count = 0;
    const auto add = [&](std::string_view field) {
        field = TrimBlanks(field);
        if (count < list.size())
            list[count].assign(field);
        else
            list.emplace_back(field);
        ++count;
    };
    std::string_view rest = line;
    for (;;) {
        const std::size_t cut = rest.find(separator);
        const bool last = cut == std::string_view::npos;
        add(rest.substr(0, cut));
        rest = last ? std::string_view() : rest.substr(cut + 1);
        // With maxCount 2, "a,b,c" gives "a", "b" and "c", and "a,b" gives "a", "b" and "".
        if (count >= static_cast<std::size_t>(std::max(maxCount, 0))) {
            add(rest);
            break;
        }
        if (last)
            break;
    }
    // Drops the strings left over from a longer earlier line.
    list.resize(count);
}

}  // namespace pelmora
