#pragma once

// The list of jobs (or areas) an instrument holds, as the download and upload dialogs show it: a text
// for each entry and the number attached to it (the job slot of protocol 10, the job size in bytes of
// the handheld field software, 0 otherwise).

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

struct TJobEntry
{
    std::string Text;  // 8-bit, as the instrument sent it
    int Object = 0;

    bool operator==(const TJobEntry&) const = default;
};

using TJobList = std::vector<TJobEntry>;

// The job name of an entry: the text before its first "**", trimmed ("RILIEVO ** (12/05/2006)" gives
// "RILIEVO").
std::string_view JobNameOf(std::string_view entry);

// The file that holds a job in `folder`; nothing when the job's name is not a plain file name, so a
// name from an instrument or a device never leads out of the folder.
std::optional<QString> JobFilePath(const QString& folder, std::string_view jobName);

}  // namespace pelmora
