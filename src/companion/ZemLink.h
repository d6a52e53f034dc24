#pragma once

#include "companion/InstrumentLink.h"

namespace movrel {

// The link of the device type "ZEM": check characters from 0x21, a request (ENQ) answered with the
// data file's name before sending, and a go-ahead byte before the first line.
class CZemLink final : public CInstrumentLink
{
public:
    CZemLink(QString dataFilePath, QString portName, TDeviceControl settings);

    int SendLine() override;
    int ReceiveLine() override;
    int AwaitRequest() override;
    int ReceiveHandshake() override;
    int ReadReply() override;

    // Set once the instrument's ENQ has arrived; later requests send the name at once.
    int RequestSeen = 0;
};

}  // namespace movrel
