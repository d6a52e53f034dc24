#include "transfer/DownloadProtocols.h"

#include <algorithm>

namespace pelmora {
namespace {

std::vector<TDownloadProtocolEntry> MakeTable()
{
    std::vector<TDownloadProtocolEntry> table;
    RegisterJobRequestDownloads(table);
    RegisterHandshakeDownloads(table);
    RegisterSixteenColumnDownloads(table);
    RegisterSlashCommandDownloads(table);
    RegisterFramedBlockDownloads(table);
    RegisterPlainLineDownloads(table);
    RegisterKermitDownloads(table);
    std::sort(table.begin(), table.end(),
              [](const TDownloadProtocolEntry& a, const TDownloadProtocolEntry& b) { return a.Protocol < b.Protocol; });
    return table;
}

}  // namespace

const TDownloadProtocolEntry* FindDownloadProtocol(int protocol)
{
    static const std::vector<TDownloadProtocolEntry> table = MakeTable();
    const auto position = std::lower_bound(
        table.begin(), table.end(), protocol,
        [](const TDownloadProtocolEntry& entry, int code) { return entry.Protocol < code; });
    return position != table.end() && position->Protocol == protocol ? &*position : nullptr;
}

}  // namespace pelmora
