#pragma once

// The marks that end the data of a job ("EOF", "END", "FINE", a run of "@"), on the line from an
// instrument and in the files it writes. A line is a mark only when it holds the mark alone: data that
// merely hold one ("GEOFONO", "FINE LOTTO", "PALO @@@@@ ROTTO") are data.

#include <string_view>

namespace pelmora {

// The line without the blanks, tabs and list separators (",", ";", ":") around it: all a line that is a
// mark may hold besides its mark.
std::string_view MarkText(std::string_view line);

// Whether the line is `mark` alone, with nothing beside it but blanks, tabs and list separators.
bool IsMarkLine(std::string_view line, std::string_view mark);

// Whether the line is a run of at least five "@" alone, as IsMarkLine.
bool IsAtSignMarkLine(std::string_view line);

}  // namespace pelmora
