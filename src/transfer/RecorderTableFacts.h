#pragma once

// What the recorder and data-format tables of the message file say about a recorder configuration:
// the protocol and format codes the transfer runs with and the file masks of the target.

#include "model/RecorderRec.h"
#include "transfer/TransferEngine.h"

#include <QString>

namespace pelmora {

// What the tables of the message file say about a recorder configuration.
struct TRecorderTableFacts
{
    TProtocolSelection Selection;  // zero where a line is missing or a column is not a number
    QString FormatMask;            // the data format's file mask ("*.gsi"), empty when its type is not above 0
    QString RecorderMask;          // the recorder's file mask, empty when its protocol is not above 0
};

TRecorderTableFacts ReadRecorderTableFacts(const TRecorderRec& recorder);

}  // namespace pelmora
