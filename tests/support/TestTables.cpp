#include "support/TestTables.h"

#include "model/AppContext.h"

namespace pelmora::test {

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

}  // namespace pelmora::test
