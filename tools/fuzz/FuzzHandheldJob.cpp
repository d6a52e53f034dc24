// libFuzzer target: any bytes read as a handheld job file, through the chunk walk, the point and
// measure conversion and the measure reduction into the tables. A damaged file is fine; a crash, a
// hang, a leak, undefined behaviour or an allocation beyond the file's size is a finding.

#include "FuzzTables.h"
#include "recorder/WendakJobFile.h"

#include <cstddef>
#include <cstdint>

using namespace pelmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TFuzzTables tables;
    tables.Clear();
    const TJobReadReport report = TReadWriteWendakCE::ReadJobBytes({data, size});
    // Every row stored is a whole chunk of at least a header and a text.
    if (static_cast<std::size_t>(tables.Coord.Count() + tables.FieldBook.Count()) * 16 > size ||
        report.Points != tables.Coord.Count())
        __builtin_trap();
    return 0;
}
