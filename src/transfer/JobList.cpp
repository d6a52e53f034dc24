/*
 * Finds a job's name in a list entry and builds its path inside a folder, refusing names that are
 * not plain file names.
 */
#include "transfer/JobList.h"

#include "platform/CodePage.h"
#include "platform/DeviceFolder.h"
#include "transfer/InstrumentCommand.h"

#include <QDir>

namespace pelmora {

std::string_view JobNameOf(std::string_view entry)
{
    // Without "**", find gives npos and substr keeps the whole entry.
    return TrimmedText(entry.substr(0, entry.find("**")));
}

std::optional<QString> JobFilePath(const QString& folder, std::string_view jobName)
{
    const QString name = FromCodePage(std::string(JobNameOf(jobName)));
    if (!TDeviceFolder::IsPlainFileName(name))
        return std::nullopt;
    return QDir(folder).filePath(name);
}

}  // namespace pelmora
