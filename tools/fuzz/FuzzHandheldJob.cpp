// libFuzzer target: any bytes read as a handheld job file, through the chunk walk, the point and
// measure conversion and the measure reduction into the tables. A damaged file is fine; a crash, a
// hang, a leak, undefined behaviour or an allocation beyond the file's size is a finding.

#include "model/AppContext.h"
#include "model/Codes.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "recorder/WendakJobFile.h"

#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

using namespace pelmora;

struct TFuzzTables
{
    TFuzzTables() : Codes(QDir::tempPath() + QStringLiteral("/pelmora-fuzz-Codici.txt"))
    {
        App().Coord = &Coord;
        App().FieldBook = &FieldBook;
        App().Codes = &Codes;
    }
    TCoord Coord;
    TFieldBook FieldBook;
    TCodes Codes;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TFuzzTables tables;
    tables.Coord.Items.clear();
    tables.FieldBook.Items.clear();
    const TJobReadReport report = TReadWriteWendakCE::ReadJobBytes({data, size});
    // Every row stored is a whole chunk of at least a header and a text.
    if (static_cast<std::size_t>(tables.Coord.Count() + tables.FieldBook.Count()) * 16 > size ||
        report.Points != tables.Coord.Count())
        __builtin_trap();
    return 0;
}
