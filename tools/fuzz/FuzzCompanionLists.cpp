// libFuzzer target: any bytes read as the companion lists of the settings file (".PGP" and ".TNC",
// one entry a line) from the data folder, as the program reads them with its settings. A crash, a
// hang, a leak, undefined behaviour, an entry that holds a line end, or more entries than lines, is a
// finding.

#include "FuzzDataFolderArea.h"

using namespace pelmora;
using namespace pelmora::fuzz;

namespace {

void CheckEntries(const QStringList& entries, std::size_t size)
{
    if (static_cast<std::size_t>(entries.size()) > size)
        __builtin_trap();
    for (const QString& entry : entries)
        if (entry.contains(QLatin1Char('\r')) || entry.contains(QLatin1Char('\n')))
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QuietNotices();
    TCaddArea& area = DataFolderArea();
    TFuzzFolder::Get().Write("Pelmora.PGP", {data, size});
    TFuzzFolder::Get().Write("Pelmora.TNC", {data, size});
    area.LoadCfg();
    CheckEntries(area.PgpList, size);
    CheckEntries(area.TncList, size);
    return 0;
}
