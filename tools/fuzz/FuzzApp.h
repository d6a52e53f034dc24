#pragma once

// The program's context for the targets that read into the survey tables: a settings area whose data
// folder is the fuzz folder (nothing of the user's is read or written) and whose program folder is the
// build's (the shipped layout files are read, as the program reads them), an empty field book and
// coordinate table, installed in App() once per process. Each input starts from empty tables.

#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"

namespace pelmora::fuzz {

class TFuzzApp
{
public:
    // The process's context, installed at the first call; the tables are emptied at every call.
    static TFuzzApp& Fresh();

    const TCaddArea& Area() const { return mArea; }
    TCoord& Coord() { return mCoord; }
    TFieldBook& FieldBook() { return mFieldBook; }

private:
    TFuzzApp();
    TCaddArea mArea;
    TCoord mCoord;
    TFieldBook mFieldBook;
};

}  // namespace pelmora::fuzz
