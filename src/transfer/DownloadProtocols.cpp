/*
 * Answers a protocol code with its download entry from one table filled by the families'
 * registration functions.
 */
#include "transfer/DownloadProtocols.h"

#include "transfer/ProtocolTable.h"

namespace pelmora {

const TDownloadProtocolEntry* FindDownloadProtocol(int protocol)
{
    // Static: built once, at the first lookup.
    static const TProtocolTable<TDownloadProtocolEntry> table{
        RegisterJobRequestDownloads,    RegisterHandshakeDownloads, RegisterSixteenColumnDownloads,
        RegisterSlashCommandDownloads,  RegisterFramedBlockDownloads, RegisterPlainLineDownloads,
        RegisterKermitDownloads,
    };
    return table.Find(protocol);
}

}  // namespace pelmora
