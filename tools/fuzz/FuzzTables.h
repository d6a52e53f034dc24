#pragma once

// The tables a fuzz target's reads store into: installed in the application context once, emptied
// before each input.

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

#include <QDir>

namespace pelmora {

struct TFuzzTables
{
    TFuzzTables() : Codes(QDir::tempPath() + QStringLiteral("/pelmora-fuzz-Codici.txt"))
    {
        App().Coord = &Coord;
        App().FieldBook = &FieldBook;
        App().Codes = &Codes;
    }

    void Clear()
    {
        Coord.Items.clear();
        FieldBook.Items.clear();
    }

    TCoord Coord;
    TFieldBook FieldBook;
    TCodes Codes;
};

}  // namespace pelmora
