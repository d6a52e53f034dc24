#pragma once

#include "platform/SerialLink.h"

#include <QSerialPort>

namespace pelmora {

// A serial line over QSerialPort used in blocking style: no event loop is needed, every call waits
// on the port itself. What Qt does not offer or does not set whole (XON/XOFF in one direction only,
// custom XON/XOFF characters, a stuck-parity flag left on the device) is set through termios on the
// port's handle.
class TQtSerialLink final : public TSerialLink
{
public:
    bool Open(const TSerialSettings& settings) override;
    void Close() override;
    bool IsOpen() const override;

    TLinkWait WaitForByte(std::chrono::milliseconds timeout) override;
    bool ByteReady() override;
    bool ReadByte(std::uint8_t& byte) override;

    bool Write(std::string_view bytes, std::chrono::milliseconds timeout) override;

    QString ErrorString() const override { return mError; }

    // The operating system's handle of the open line, -1 when closed (for diagnostics and tests).
    int Handle() const;

private:
    bool ApplyFrame(const TSerialSettings& settings);
    bool ApplyLineControl(const TSerialSettings& settings);
    void ApplyModemLines(const TSerialSettings& settings);
    bool PortFailed() const;
    bool Fail(const QString& reason);
    TLinkWait FailedWait();

    QSerialPort mPort;
    QString mDevice;
    QString mError;
    int mSystemError = 0;  // errno after the last wait on the port, for the reason of its failure
};

}  // namespace pelmora
