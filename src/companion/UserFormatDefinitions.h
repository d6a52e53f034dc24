#pragma once

// What the three user-defined formats mean, apart from how they are stored (MovrelSettings) and
// edited (the definition pages): which field stands at which place of a line, whether a line's
// numbering is usable, the example line the pages show, and the escapes of pre and end strings.

#include "companion/MovrelSettings.h"

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace movrel {

// A line has one place per field: positions 1 to 38. Any other position (-1 "not used", 0, a
// number typed or stored out of range) puts the field nowhere.
inline constexpr int kLastUserPosition = int(kUserFieldCount);
bool IsUsedPosition(int position);

// Whether a position typed for a field can be used: empty (the field is not written) or 1 to 38.
bool IsTypedPositionUsable(const QString& text);

// Whether a formatting typed for a field can be used: empty (the type's default), or flags ("-", "+",
// " ", "0", "#"), a width of at most kMaxUserWidth and a point with a precision of at most
// kMaxUserPrecision, as "8.3" or "-10". Anything else the writer could only replace by the default or
// cut to what it can lay out.
inline constexpr int kMaxUserWidth = 400;
inline constexpr int kMaxUserPrecision = 60;
bool IsTypedFormattingUsable(const QString& text);

// For each place of a line, in order, the index of the field written there, or -1 when the place is
// free. Of two fields at the same position the later one in field order takes the place.
using TLinePlaces = std::array<int, kUserFieldCount>;
TLinePlaces PlacesOf(const TLineDefinition& line);

// Whether the used positions are exactly 1, 2, ..., k: none twice and none after a free one. A line
// without positions passes.
bool IsNumberingConsistent(const TLineDefinition& line);

// The field's id ("STL" ... "TYPE") and the name the definition pages show for it: the stored
// display name, or the id when there is none.
QString UserFieldId(std::size_t index);
QString FieldDisplayName(const std::array<QString, kUserFieldCount>& names, std::size_t index);

// The example of a line as the pages show it: for the places in order, the pre string and the
// display name of the field there, then the end string. Escapes stay as typed.
QString ExampleText(const TLineDefinition& line, const std::array<QString, kUserFieldCount>& names);

// Replaces every backslash-t by a tab and then every backslash-n by a line feed; a backslash
// before any other character stays.
std::string ExpandEscapes(std::string_view text);

// The answer to the user-defined writer's question: the format to write, as the user reviewed it.
// No answer cancels the conversion.
using TUserFormatAsk = std::function<std::optional<TUserFormat>()>;

}  // namespace movrel
