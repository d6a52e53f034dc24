#pragma once

// The serial line as the transfer engine sees it: one interface with a real implementation over
// QSerialPort (blocking style) and an in-memory fake for tests. Time limits are parameters.

#include <QString>

#include <chrono>
#include <cstdint>
#include <string_view>

namespace pelmora {

// Mark and space send a parity bit that is always 1 or always 0.
enum class TSerialParity { None, Odd, Even, Mark, Space };

// Everything needed to open a line, already mapped from the recorder configuration.
struct TSerialSettings
{
    QString Device;  // "/dev/ttyS0", "/dev/ttyUSB0", a pseudo-terminal, ...
    std::int32_t Baud = 9600;
    TSerialParity Parity = TSerialParity::Even;
    int DataBits = 7;  // 5 to 8
    int StopBits = 1;  // 1 or 2
    bool Dtr = true;   // raise DTR when the line opens
    bool Rts = true;   // raise RTS when the line opens (unless RtsCtsFlow drives it)
    bool RtsCtsFlow = false;  // hardware flow control: send only while CTS is up, RTS follows our input
    bool XonXoffTransmit = false;  // obey XON/XOFF from the instrument while sending
    bool XonXoffReceive = false;   // send XON/XOFF to the instrument while receiving
    std::uint8_t XonChar = 17;
    std::uint8_t XoffChar = 19;
};

// What waiting for a byte ended with.
enum class TLinkWait { ByteReady, TimedOut, Failed };

class TSerialLink
{
public:
    virtual ~TSerialLink() = default;

    // Opens the line with the settings; false with ErrorString() when it cannot. Failing to set DTR or
    // RTS on a line without modem lines (a pseudo-terminal) is not an error.
    virtual bool Open(const TSerialSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Waits at most `timeout` for a received byte. Failed: the line reported an error (ErrorString()).
    virtual TLinkWait WaitForByte(std::chrono::milliseconds timeout) = 0;
    // Whether a received byte is waiting, without waiting.
    virtual bool ByteReady() = 0;
    // Takes one waiting byte; false when none is waiting or the line failed.
    virtual bool ReadByte(std::uint8_t& byte) = 0;

    // Sends the bytes and waits until they are written, at most `timeout`; false with ErrorString()
    // when they could not be written in time.
    virtual bool Write(std::string_view bytes, std::chrono::milliseconds timeout) = 0;

    virtual QString ErrorString() const = 0;
};

}  // namespace pelmora
