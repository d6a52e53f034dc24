#pragma once

namespace movrel {

// The serial settings the links apply, member by member as the settings dialog edits them and the
// settings file keeps them. Defaults are those of a fresh installation: 9600 baud, 8N1, no flow control.
struct TDeviceControl
{
    int DcbLength = 28;
    int BaudRate = 9600;
    int Binary = 1;
    int ParityCheck = 0;  // parity checking on (bit 0)
    int OutxCtsFlow = 0;
    int OutxDsrFlow = 0;
    int DtrControl = 1;  // 0 off, 1 on, 2 handshake
    int DsrSensitivity = 0;
    int TxContinueOnXoff = 0;
    int OutX = 0;  // obey XON/XOFF while sending
    int InX = 0;   // send XON/XOFF while receiving
    int ErrorReplace = 0;  // replace bytes with parity errors by ErrorChar (bit 0)
    int Null = 0;
    int RtsControl = 0;  // 0 off, 1 on, 2 handshake, 3 toggle
    int AbortOnError = 0;
    int XonLim = 2048;
    int XoffLim = 512;
    int ByteSize = 8;
    int Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int StopBits = 0;  // 0 one, 1 one and a half, 2 two
    int XonChar = 17;
    int XoffChar = 19;
    int ErrorChar = 0;
    int EofChar = 13;
    int EvtChar = 0;

    bool operator==(const TDeviceControl&) const = default;
};

}  // namespace movrel
