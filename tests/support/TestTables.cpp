/*
 * Installs fresh coordinate, field book and code tables in the application context for the
 * object's lifetime, and builds coordinate records with the defaults filled in.
 */
#include "support/TestTables.h"

#include "model/AppContext.h"

namespace pelmora::test {

// The code table's file lies in the private folder; mFolder is declared before mCodes, so the
// folder exists when its path is taken.
TInstalledTables::TInstalledTables()
    : mCodes(mFolder.FilePath(QStringLiteral("Codici.txt")))
{
    App().Coord = &mCoord;
    App().FieldBook = &mFieldBook;
    App().Codes = &mCodes;
}

TInstalledTables::~TInstalledTables()
{
    App().Coord = nullptr;
    App().FieldBook = nullptr;
    App().Codes = nullptr;
}

TCoordRec CoordRow(std::string_view name, std::string_view code, double east, double north,
                   std::optional<double> height)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    rec.Code = code;
    // HasZ follows whether a height was given; without one, Z is stored as 0.
    rec.Point = {east, north, height.has_value(), height.value_or(0.0)};
    return rec;
}

}  // namespace pelmora::test
