#pragma once

#include "ovscompile/MessageSource.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace pelmora::ovs {

struct TMessageFileOptions
{
    char FormatVersion = '7';
    bool Ready = true;
    std::uint16_t Key = 0x5AC3;
    std::int32_t ReleaseStamp = 172116;
};

// Lays out the message file: the header, one index record per group from -200 to the highest group,
// then each group's slots, all of the group's longest text's length and filled with blanks. Texts are
// encoded in the code page of the language that text 2 of group 999 names (Windows-1252 without it).
// Returns an empty array and fills `errors` when an entry is repeated or cannot be encoded.
QByteArray WriteMessageFile(const std::vector<TMessageEntry>& entries, const TMessageFileOptions& options,
                            QStringList& errors);

}  // namespace pelmora::ovs
