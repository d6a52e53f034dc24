#pragma once

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/TempFolder.h"

#include <optional>
#include <string_view>

namespace pelmora::test {

// Fresh coordinate table, field book and (empty) code table installed in the application context
// while the object lives; the context is emptied again afterwards.
class TInstalledTables
{
public:
    TInstalledTables();
    ~TInstalledTables();
    TInstalledTables(const TInstalledTables&) = delete;
    TInstalledTables& operator=(const TInstalledTables&) = delete;

    TCoord& Coord() { return mCoord; }
    TFieldBook& FieldBook() { return mFieldBook; }
    TCodes& Codes() { return mCodes; }

private:
    TTempFolder mFolder;
    TCoord mCoord;
    TFieldBook mFieldBook;
    TCodes mCodes;
};

// A point of the coordinate table: name, code, easting, northing and, when given, the height.
TCoordRec CoordRow(std::string_view name, std::string_view code, double east, double north,
                   std::optional<double> height);

}  // namespace pelmora::test
