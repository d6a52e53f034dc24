// Protocol 32: the instrument sends the job as a Kermit file transfer.

#include "transfer/DownloadProtocols.h"
#include "transfer/KermitDialogue.h"

namespace pelmora {
namespace {

// The transfer writes the target itself, whole and only when it completes, under the name the user
// chose whatever name the instrument announces; the frame's own temporary file is dropped first.
void DownloadKermit(TzrReg& reg, const TDownloadContext& context)
{
    reg.DataFile.Discard();
    RunKermitDialogue(reg, [&context](TKermit& kermit) { return kermit.Receive(context.Job.FileName); });
}

}  // namespace

void RegisterKermitDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({32, DownloadKermit});
}

}  // namespace pelmora
