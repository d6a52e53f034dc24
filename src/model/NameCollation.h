#pragma once

// The one order in which station and point names are sorted and compared, whatever the user's
// language settings: the bytes case-folded as CP1252 text (A-Z, the accented capitals, Š Œ Ž Ÿ),
// and between names that differ only in case, their bytes.

#include <string>
#include <string_view>

namespace pelmora {

// The byte as a lower-case CP1252 character (bytes without a case come back unchanged).
char FoldNameChar(char c);

// The name with every byte folded: the key under which names that differ only in case are one.
std::string FoldName(std::string_view name);

bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// Negative, zero or positive as a sorts before, with or after b.
int CompareNames(std::string_view a, std::string_view b);

}  // namespace pelmora
