// libFuzzer target: any bytes read as an ASCII coordinate file from a file, as the import wizard reads
// one into the coordinate table. The first two bytes pick the layout: the fields and their order, a
// delimiter or fixed columns and their widths. A refused file is fine; a crash, a hang, a leak,
// undefined behaviour, a failed read that leaves points in the table, or points that the count read
// does not tell, is a finding.

#include "FuzzApp.h"
#include "FuzzInput.h"
#include "exchange/AsciiImport.h"

#include <algorithm>
#include <array>
#include <numeric>

using namespace pelmora;
using pelmora::fuzz::TFuzzApp;
using pelmora::fuzz::TFuzzFolder;

namespace {

constexpr std::array<char, 4> kDelimiters = {'\t', ',', ';', ' '};

// Byte 0: bits 0-1 the delimiter, bit 2 fixed columns, bits 3-7 the rotation of the fields and how
// many are left out of the end. Byte 1: the first column's width (the others take the default).
TAsciiLayout LayoutOf(std::uint8_t choice, std::uint8_t width)
{
    TAsciiLayout layout;
    layout.Fields.resize(kAsciiFieldCount);
    std::iota(layout.Fields.begin(), layout.Fields.end(), 0);
    std::rotate(layout.Fields.begin(), layout.Fields.begin() + (choice >> 3) % kAsciiFieldCount, layout.Fields.end());
    layout.Fields.resize(static_cast<std::size_t>(kAsciiFieldCount - (choice >> 6)));
    layout.Delimiter = kDelimiters[choice % kDelimiters.size()];
    layout.Delimited = (choice & 4) == 0;
    if (!layout.Delimited)
        layout.Widths = {1 + width % kLongestColumnWidth};
    return layout;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzApp& app = TFuzzApp::Fresh();
    if (size < 2)
        return 0;
    const QString path = TFuzzFolder::Get().Write("points.txt", {data + 2, size - 2});
    const TAsciiImportResult result = ImportAsciiFile(path, LayoutOf(data[0], data[1]), false);
    if (app.Coord().Count() != (result.Ok ? result.Points : 0))
        __builtin_trap();
    return 0;
}
