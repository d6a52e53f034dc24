// libFuzzer target: any bytes read as a recorder file of one format family (PELMORA_FUZZ_FAMILY, the
// family's registration function) from a file, as the import wizard reads an instrument file into the
// field book and the coordinate table. The first byte picks the format type among the family's (or
// PELMORA_FUZZ_FORMAT_TYPE alone, when set) and its subtype. A refused file is fine; a crash, a hang,
// a leak, undefined behaviour, a failed read that leaves rows in the tables, or more rows than the
// file's bytes could hold, is a finding. (The counts need not match the rows: a handheld's job
// counts the measures it holds unstored.)

#include "FuzzApp.h"
#include "FuzzInput.h"
#include "exchange/InstrumentFileImport.h"
#include "recorder/FormatRegistry.h"

#include <vector>

using namespace pelmora;
using pelmora::fuzz::TFuzzApp;
using pelmora::fuzz::TFuzzFolder;

namespace {

constexpr int kSubtypes = 10;

// The format types the target reads.
const std::vector<int>& FormatTypes()
{
    static const std::vector<int> types = [] {
#ifdef PELMORA_FUZZ_FORMAT_TYPE
        return std::vector<int>{PELMORA_FUZZ_FORMAT_TYPE};
#else
        std::vector<TLineFormatEntry> family;
        PELMORA_FUZZ_FAMILY(family);
        std::vector<int> found;
        for (const TLineFormatEntry& entry : family)
            found.push_back(entry.FormatType);
        return found;
#endif
    }();
    return types;
}

TFormatKind KindOf(std::uint8_t choice)
{
    const std::vector<int>& types = FormatTypes();
    return {types[choice % types.size()], static_cast<int>(choice / types.size()) % kSubtypes};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TFuzzApp& app = TFuzzApp::Fresh();
    if (size == 0 || FormatTypes().empty())
        return 0;
    const QString path = TFuzzFolder::Get().Write("job.raw", {data + 1, size - 1});
    int measures = 0;
    int points = 0;
    const bool read = ImportInstrumentFile(path, app.Area().RecorderArray, true, measures, points, {}, KindOf(data[0]));
    const std::size_t rows = static_cast<std::size_t>(app.Coord().Count() + app.FieldBook().Count());
    if ((!read && rows != 0) || rows > 2 * size)
        __builtin_trap();
    return 0;
}
