#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// Cuts `line` at each `separator` into fields trimmed of blanks (empty fields included; a separator at
// the end gives one more empty field). Once `maxCount` fields are in `list`, the whole rest of the
// line, trimmed, is one more field (empty when nothing is left). No text is lost, however long the
// line. The strings of `list` are reused.
void SplitFields(std::string_view line, char separator, std::vector<std::string>& list, int maxCount);

}  // namespace pelmora
