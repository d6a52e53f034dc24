// libFuzzer target: any bytes read as the settings file "Pelmora.CFG" from a file, as the program
// reads it at start-up, then saved and read again in memory. A damaged file is fine (its blocks keep
// their defaults); a crash, a hang, a leak, undefined behaviour, or a file that reads back other than
// it was saved is a finding.

#include "FuzzInput.h"
#include "model/CaddArea.h"

#include <cstdlib>

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;

namespace {

// The settings area of a program whose data folder is the fuzz folder, made once.
TCaddArea& Area()
{
    static TCaddArea* area = [] {
        ::setenv("PELMORA_DATA_DIR", TFuzzFolder::Get().Path().toLocal8Bit().constData(), 1);
        return new TCaddArea(TFuzzFolder::Get().FilePath("Pelmora"));
    }();
    return *area;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    TCaddArea& area = Area();
    area.CfgFile = TFuzzFolder::Get().Write("Pelmora.CFG", {data, size});
    area.LoadCfg();
    const std::vector<std::uint8_t> saved = area.CfgImage();
    if (area.ReadCfgImage(saved) != TCfgLoadResult::Loaded || area.CfgImage() != saved)
        __builtin_trap();
    return 0;
}
