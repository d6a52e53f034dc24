#pragma once

// Writing the points of the coordinate table as a DXF file: an ENTITIES section with a POINT on layer
// "PUNTI" for every point and, as the flags ask, its name, code and height as TEXT entities
// (TCoord::PointToDxf). Numbers with a point; lines end with CR LF.

#include <QString>

#include <string>

namespace pelmora {

class TCoord;

inline constexpr double kLargestDxfTextHeight = 1000000.0;

// The whole file; `flags` are TDxfPointFlags.
std::string BuildDxfFile(const TCoord& coord, int flags, double textHeight);

// Writes the file of App().Coord. An existing file is replaced only when the user agrees. Shows the
// error or the "done" notice; true when written.
bool ExportDxfFile(const QString& fileName, int flags, double textHeight);

}  // namespace pelmora
