// libFuzzer target: any bytes read as the code file "Codici.txt" from a file, as the program reads it
// at start-up; then the file it would save, read again. A crash, a hang, a leak, undefined behaviour,
// or a saved file that reads back other than it was saved is a finding.

#include "FuzzInput.h"
#include "model/Codes.h"

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;

namespace {

// Codes looked up by their description search, of the first rows.
constexpr int kLookups = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    const TCodes codes(TFuzzFolder::Get().Write("Codici.txt", {data, size}));
    if (codes.LoadResult() != TCodesLoadResult::Loaded)
        return 0;
    for (int row = 0; row < kLookups && row < codes.Count(); ++row)
        codes.DescriptionOf(codes.Row(row).Code.View());
    const QByteArray saved = codes.FileImage();
    const auto& bytes = reinterpret_cast<const std::uint8_t*>(saved.constData());
    const TCodes again(TFuzzFolder::Get().Write("Codici.txt", {bytes, static_cast<std::size_t>(saved.size())}));
    if (again.Count() != codes.Count() || again.FileImage() != saved)
        __builtin_trap();
    return 0;
}
