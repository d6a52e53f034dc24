// libFuzzer target: any bytes read as a DXF file from a file, as the import wizard reads its points into
// the coordinate table. The first byte picks the options (points, blocks, the first number). A refused
// file is fine; a crash, a hang, a leak, undefined behaviour, a failed read that leaves points in the
// table, or points that the count read does not tell, is a finding.

#include "FuzzApp.h"
#include "FuzzInput.h"
#include "exchange/DxfImport.h"

using namespace pelmora;
using pelmora::fuzz::TFuzzApp;
using pelmora::fuzz::TFuzzFolder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzApp& app = TFuzzApp::Fresh();
    if (size == 0)
        return 0;
    TDxfImportOptions options;
    options.Points = (data[0] & 1) == 0;
    options.Blocks = (data[0] & 2) == 0;
    options.StartNumber = (data[0] & 4) ? kLargestDxfStartNumber - (data[0] >> 3) : data[0] >> 3;
    const QString path = TFuzzFolder::Get().Write("drawing.dxf", {data + 1, size - 1});
    const TDxfImportResult result = ImportDxfFile(path, options);
    if (app.Coord().Count() != (result.Ok ? result.Points : 0))
        __builtin_trap();
    return 0;
}
