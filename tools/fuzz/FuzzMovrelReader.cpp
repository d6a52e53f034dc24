// libFuzzer target: any bytes read as a Movrel input file of one type (PELMORA_FUZZ_INPUT_TYPE, the
// Convert dialog's filter index) through the conversion's own reading, from a file. The first byte
// picks the reader's options (CSV separator, layout and axes; DXF axes). A refused file is fine; a
// crash, a hang, a leak, undefined behaviour or more records than bytes is a finding.

#include "FuzzInput.h"
#include "companion/FileConversion.h"

#include <array>

using namespace movrel;
using pelmora::fuzz::TFuzzFolder;

namespace {

constexpr std::array<const char*, 4> kSeparators = {",", ";", "\\t", " "};

TConvertOptions OptionsOf(std::uint8_t choice)
{
    TConvertOptions options;
    options.Csv.Separator = kSeparators[choice % kSeparators.size()];
    options.Csv.Layout = (choice >> 2) % 4;
    options.Csv.InvertXY = (choice & 0x10) != 0;
    options.Dxf.InvertXY = (choice & 0x20) != 0;
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    if (size == 0)
        return 0;
    const QString path = TFuzzFolder::Get().Write("input", {data + 1, size - 1});
    CSurveyData records;
    const TConvertResult result = ReadConversionInput(PELMORA_FUZZ_INPUT_TYPE, path, records, OptionsOf(data[0]));
    // Every record comes from at least one byte of the file.
    if (result.Status == TConvertStatus::NoReader || static_cast<std::size_t>(records.GetSize()) > size)
        __builtin_trap();
    return 0;
}
