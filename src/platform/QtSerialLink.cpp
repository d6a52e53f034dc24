#include "platform/QtSerialLink.h"

#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace pelmora {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

QSerialPort::Parity QtParity(TSerialParity parity)
{
    switch (parity) {
    case TSerialParity::Odd: return QSerialPort::OddParity;
    case TSerialParity::Even: return QSerialPort::EvenParity;
    case TSerialParity::Mark: return QSerialPort::MarkParity;
    case TSerialParity::Space: return QSerialPort::SpaceParity;
    case TSerialParity::None: break;
    }
    return QSerialPort::NoParity;
}

// Mark and space parity: the parity bit is stuck at 1 or 0 (CMSPAR on top of PARENB).
bool IsStuckParity(TSerialParity parity)
{
    return parity == TSerialParity::Mark || parity == TSerialParity::Space;
}

// The time left until `deadline` in whole milliseconds for Qt's waits (never negative).
int MillisecondsLeft(steady_clock::time_point deadline)
{
    const auto left = std::chrono::ceil<milliseconds>(deadline - steady_clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, std::numeric_limits<int>::max()));
}

steady_clock::time_point DeadlineAfter(milliseconds timeout)
{
    return steady_clock::now() + std::max(timeout, milliseconds::zero());
}

const QString kNotOpen = QStringLiteral("la linea non è aperta");

// Words of our own for the failures of an open line; the port's text adds the system's reason.
struct TPortErrorText
{
    QSerialPort::SerialPortError Error;
    const char* Text;
};
constexpr TPortErrorText kPortErrorTexts[] = {
    {QSerialPort::ReadError, "lettura dalla linea non riuscita"},
    {QSerialPort::WriteError, "scrittura sulla linea non riuscita"},
    {QSerialPort::ResourceError, "la linea non è più disponibile"},
};

// A read that met the end of the line leaves no system error behind (Qt then says "Unknown error");
// a device taken away gives one of these. Either way the device is gone.
bool DeviceWentAway(const QSerialPort& port, int systemError)
{
    const auto error = port.error();
    return (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) &&
           (systemError == 0 || systemError == EIO || systemError == ENXIO || systemError == ENODEV);
}

// `systemError` is errno right after the failing call.
QString PortErrorText(const QSerialPort& port, int systemError)
{
    if (DeviceWentAway(port, systemError)) {
        const QString text = QStringLiteral("il dispositivo è stato scollegato");
        return systemError == 0 ? text : text + QStringLiteral(" (") + port.errorString() + QStringLiteral(")");
    }
    for (const TPortErrorText& row : kPortErrorTexts) {
        if (row.Error == port.error())
            return QString::fromUtf8(row.Text) + QStringLiteral(" (") + port.errorString() + QStringLiteral(")");
    }
    return port.errorString();
}

// Qt takes the reason of a failed read from errno even when the read only met the end of the line
// (the far end of a pseudo-terminal closed), so no stale value may be left there before a wait.
void ForgetSystemError()
{
    errno = 0;
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

}  // namespace

bool TQtSerialLink::Open(const TSerialSettings& settings)
{
    Close();
    mDevice = settings.Device;
    mError.clear();
    if (!ApplyFrame(settings))
        return false;
    mPort.setPortName(settings.Device);
    if (!mPort.open(QIODevice::ReadWrite))
        return Fail(mPort.errorString());
    if (!ApplyLineControl(settings)) {
        mPort.close();
        return false;
    }
    ApplyModemLines(settings);
    return true;
}

// Line speed and character frame, kept by the port and applied when it opens.
bool TQtSerialLink::ApplyFrame(const TSerialSettings& settings)
{
    if (settings.Baud <= 0)
        return Fail(QStringLiteral("velocità di %1 baud non ammessa").arg(settings.Baud));
    if (settings.DataBits < 5 || settings.DataBits > 8)
        return Fail(QStringLiteral("%1 bit di dati non ammessi").arg(settings.DataBits));
    if (settings.StopBits != 1 && settings.StopBits != 2)
        return Fail(QStringLiteral("%1 bit di stop non ammessi").arg(settings.StopBits));
    mPort.setBaudRate(settings.Baud);
    mPort.setParity(QtParity(settings.Parity));
    mPort.setDataBits(static_cast<QSerialPort::DataBits>(settings.DataBits));
    mPort.setStopBits(settings.StopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    mPort.setFlowControl(settings.RtsCtsFlow ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl);
    return true;
}

// What the port needs beyond Qt, set on its handle:
// - IXON: the kernel stops sending on the instrument's XOFF; IXOFF: it sends XOFF/XON itself when
//   its input buffer fills and empties. Each direction is set on its own, with our characters.
// - Qt sets the stuck-parity flag (CMSPAR) for mark and space but leaves it on for odd and even parity
//   when another program left it on the device: it is cleared then.
// Only what this changes is written: a pseudo-terminal refuses a request that changes nothing it keeps.
// A device that drops mark or space parity or RTS/CTS flow control cannot talk to the instrument:
// that is said instead of sending with the wrong frame.
bool TQtSerialLink::ApplyLineControl(const TSerialSettings& settings)
{
    termios attributes{};
    if (::tcgetattr(mPort.handle(), &attributes) != 0)
        return Fail(SystemError());
    attributes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (settings.XonXoffTransmit)
        attributes.c_iflag |= IXON;
    if (settings.XonXoffReceive)
        attributes.c_iflag |= IXOFF;
    attributes.c_cc[VSTART] = static_cast<cc_t>(settings.XonChar);
    attributes.c_cc[VSTOP] = static_cast<cc_t>(settings.XoffChar);
    if (!IsStuckParity(settings.Parity))
        attributes.c_cflag &= ~static_cast<tcflag_t>(CMSPAR);
    if (::tcsetattr(mPort.handle(), TCSANOW, &attributes) != 0)
        return Fail(SystemError());

    termios applied{};
    if (::tcgetattr(mPort.handle(), &applied) != 0)
        return Fail(SystemError());
    if (((applied.c_cflag & CMSPAR) != 0) != IsStuckParity(settings.Parity))
        return Fail(QStringLiteral("il dispositivo non ammette la parità mark o space"));
    if (((applied.c_cflag & CRTSCTS) != 0) != settings.RtsCtsFlow)
        return Fail(QStringLiteral("il dispositivo non ammette il controllo di flusso RTS/CTS"));
    return true;
}

// A line without modem lines (a pseudo-terminal, some adapters) refuses DTR and RTS; that is no
// reason to give up the line, so the port's error is cleared. Under hardware flow control RTS
// belongs to the driver.
void TQtSerialLink::ApplyModemLines(const TSerialSettings& settings)
{
    if (!mPort.setDataTerminalReady(settings.Dtr))
        mPort.clearError();
    if (!settings.RtsCtsFlow && !mPort.setRequestToSend(settings.Rts))
        mPort.clearError();
}

void TQtSerialLink::Close()
{
    if (mPort.isOpen())
        mPort.close();
}

bool TQtSerialLink::IsOpen() const
{
    return mPort.isOpen();
}

int TQtSerialLink::Handle() const
{
    return mPort.isOpen() ? mPort.handle() : -1;
}

// Qt fills its read buffer only inside a wait (or the event loop), so an empty buffer is no proof
// that nothing arrived: the loop waits on the port until a byte shows or the time is up.
TLinkWait TQtSerialLink::WaitForByte(milliseconds timeout)
{
    const auto deadline = DeadlineAfter(timeout);
    for (;;) {
        if (mPort.bytesAvailable() > 0)
            return TLinkWait::ByteReady;
        if (!mPort.isOpen() || PortFailed())
            return FailedWait();
        const int left = MillisecondsLeft(deadline);
        ForgetSystemError();
        const bool arrived = mPort.waitForReadyRead(left);
        mSystemError = errno;
        if (!arrived && left == 0) {
            if (PortFailed())
                return FailedWait();
            mPort.clearError();  // the time-out of the wait itself
            return mPort.bytesAvailable() > 0 ? TLinkWait::ByteReady : TLinkWait::TimedOut;
        }
    }
}

bool TQtSerialLink::ByteReady()
{
    return WaitForByte(milliseconds::zero()) == TLinkWait::ByteReady;
}

bool TQtSerialLink::ReadByte(std::uint8_t& byte)
{
    char received = 0;
    if (!ByteReady() || !mPort.getChar(&received))
        return false;
    byte = static_cast<std::uint8_t>(received);
    return true;
}

bool TQtSerialLink::Write(std::string_view bytes, milliseconds timeout)
{
    if (!mPort.isOpen())
        return Fail(kNotOpen);
    const auto deadline = DeadlineAfter(timeout);
    ForgetSystemError();
    if (mPort.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return Fail(PortErrorText(mPort, errno));
    while (mPort.bytesToWrite() > 0) {
        const int left = MillisecondsLeft(deadline);
        ForgetSystemError();
        if (!mPort.waitForBytesWritten(left)) {
            if (PortFailed())
                return Fail(PortErrorText(mPort, errno));
            if (left == 0)
                return Fail(QStringLiteral("%1 byte non inviati in tempo").arg(mPort.bytesToWrite()));
        }
    }
    return true;
}

bool TQtSerialLink::PortFailed() const
{
    const auto error = mPort.error();
    return error != QSerialPort::NoError && error != QSerialPort::TimeoutError;
}

bool TQtSerialLink::Fail(const QString& reason)
{
    mError = mDevice + QStringLiteral(": ") + reason;
    return false;
}

TLinkWait TQtSerialLink::FailedWait()
{
    Fail(PortFailed() ? PortErrorText(mPort, mSystemError) : kNotOpen);
    return TLinkWait::Failed;
}

}  // namespace pelmora
