// Protocol 32: the file goes to the instrument as a Kermit file transfer, announced under its own name.

#include "platform/CodePage.h"
#include "transfer/KermitDialogue.h"
#include "transfer/UploadProtocols.h"

#include <QFileInfo>

namespace pelmora {
namespace {

void UploadKermit(TzrReg& reg, TUploadContext& context)
{
    reg.Pause(std::chrono::milliseconds(1000));
    const std::string announced = ToCodePage(QFileInfo(context.Job.FileName).fileName());
    RunKermitDialogue(reg, [&](TKermit& kermit) { return kermit.Send(context.Job.FileName, announced); });
}

}  // namespace

void RegisterKermitUploads(std::vector<TUploadProtocolEntry>& table)
{
    table.push_back({32, UploadKermit});
}

}  // namespace pelmora
