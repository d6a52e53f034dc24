#pragma once

// The field book and the coordinate table as CSV text, and points read back from such text: numbers
// locale-free with a point and every digit the table holds (metres, gon), an invalid value as an
// empty field, texts in UTF-8 and quoted where CSV needs it.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace pelmora {
class TCoord;
class TFieldBook;
}  // namespace pelmora

namespace pelmora::tool {

inline constexpr char kFieldBookSection[] = "# field book";
inline constexpr char kFieldBookHeader[] =
    "station,instrument_height,point,code,hz,v,slope_distance,horizontal_distance,target_height,description";
inline constexpr char kCoordinatesSection[] = "# coordinates";
inline constexpr char kCoordinatesHeader[] = "point,code,east,north,height,description";

// The shortest text that reads back as exactly `value`, in fixed notation ("0" for a negative zero).
std::string ExactNumberText(double value);

// `text` as one CSV field: quoted, with its quotes doubled, when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// Both sections, each led by its title line and its header line; lines end with LF.
std::string TablesCsv(const TFieldBook& fieldBook, const TCoord& coord);

// Adds the points of a CSV with the coordinate section's columns (the header line names them, in
// any order; point, east and north are needed) to `coord`. Lines starting with "#" are skipped, and
// so is a field-book section before the coordinates. The first line that cannot be read ends the
// reading: nothing, with the reason (naming the line) in `error`.
std::optional<int> ReadCoordinatesCsv(std::string_view text, TCoord& coord, QString& error);

}  // namespace pelmora::tool
