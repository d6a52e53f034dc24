#pragma once

#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/TempFolder.h"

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

}  // namespace pelmora::test
