// libFuzzer target: any bytes read as the file an upload sends, as the upload reads it before it opens
// the line. A refused file is fine; a crash, a hang, a leak, undefined behaviour, a line that still
// holds a line end, or lines that hold more than the file is a finding.

#include "FuzzInput.h"
#include "transfer/UploadSource.h"

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    TUploadSource source;
    QString error;
    if (!source.Load(TFuzzFolder::Get().Write("invio.txt", {data, size}), error))
        return 0;
    std::size_t held = 0;
    std::string line;
    while (source.Next(line)) {
        if (line.find_first_of("\r\n") != std::string::npos)
            __builtin_trap();
        held += line.size() + 1;
    }
    if (held > size + 1)
        __builtin_trap();
    return 0;
}
