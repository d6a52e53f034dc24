#pragma once

#include "companion/InstrumentLink.h"

namespace movrel {

// The link of the device types "JVQ-520/K-180(JVQ)/K-580(WQN)" and "K-180(ZUW)/K-580(ZUW)": check
// characters from 0x20, a bare ENQ as the request, and the instrument's first line kept as the
// file's first line. With NonProtocol = 1 lines travel raw: no check characters, no replies, and
// silence ends the data.
class CJvqLink final : public CInstrumentLink
{
public:
    CJvqLink(QString dataFilePath, QString portName, TDeviceControl settings);

    int SendLine() override;
    int ReceiveLine() override;
    int AwaitRequest() override;
    int ReceiveHandshake() override;

private:
    int ReceiveRawLine();
    int ReceiveRawHandshake();
};

}  // namespace movrel
