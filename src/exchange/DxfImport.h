#pragma once

// Reading the points of a DXF file into the coordinate table: POINT entities and block insertions
// (INSERT) of the drawing become points named with consecutive numbers. The tables are never
// emptied; the points are added after the rows there are.

#include <QString>

namespace pelmora {

struct TDxfImportOptions
{
    bool Points = true;    // POINT entities
    bool Blocks = true;    // INSERT entities, at their insertion point
    int StartNumber = 0;   // the name of the first point added
};

inline constexpr int kLargestDxfStartNumber = 1000000;

struct TDxfImportResult
{
    bool Ok = false;
    int Points = 0;
};

// Reads the file as group-code/value line pairs up to "0/EOF" (or the end of the file). Entities inside
// block definitions are the blocks' drawings, not points of the survey, and are left out. A group code
// that is not an integer or an entity whose coordinates do not read stops the import: the user is told
// (with the line number) and the coordinate table is left as it was.
TDxfImportResult ImportDxfFile(const QString& fileName, const TDxfImportOptions& options);

}  // namespace pelmora
