#pragma once

// The recorder and data-format tables of the message file that the build compiles and puts beside
// the programs.

#include "model/OvxFiles.h"

#include <string>
#include <vector>

namespace pelmora::test {

inline QString ShippedMessageFile()
{
    return QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS");
}

inline std::vector<std::string> ShippedGroup(int group)
{
    TOvxFiles reader;
    if (reader.Open(ShippedMessageFile()) != kOvxReady)
        return {};
    return reader.ReadGroup(group);
}

}  // namespace pelmora::test
