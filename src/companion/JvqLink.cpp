#include "companion/JvqLink.h"

namespace movrel {
namespace {

// A raw run without line end is stored in pieces of this size.
constexpr std::size_t kMaxRawLineBytes = 64 * 1024;

}  // namespace

CJvqLink::CJvqLink(QString dataFilePath, QString portName, TDeviceControl settings)
    : CInstrumentLink(std::move(dataFilePath), std::move(portName), settings, kJvqCheckBase)
{
}

int CJvqLink::SendLine()
{
    std::string text;
    const int read = ReadDataLine(text);
    if (read == kLinkFileSent || (read == kLinkDone && !text.empty() && text.front() == kSub))
        return SendEndOfData();
    if (read != kLinkDone)
        return read;
    if (NonProtocol)
        return Write(text + "\r\n") ? kLinkLineSent : kLinkLineFailed;
    return SendAndAwaitReply(CheckedLine(text), Timings().JvqReplyWindow, Timings().JvqReplyLimit, kLinkLineSent,
                             kLinkReplyTimeOut);
}

int CJvqLink::ReceiveLine()
{
    return NonProtocol ? ReceiveRawLine() : ReceiveLineIntoFile();
}

int CJvqLink::AwaitRequest()
{
    if (NonProtocol)
        return kLinkDone;
    char byte = 0;
    if (const int waited = ByteWithin(Timings().RequestWait, kLinkNoRequest, byte); waited != kLinkDone)
        return waited;
    return byte == kEnq ? kLinkDone : kLinkNotARequest;
}

int CJvqLink::ReceiveHandshake()
{
    if (NonProtocol)
        return ReceiveRawHandshake();
    std::string text;
    const int result = ReceiveFirstLine(text);
    return result == kLinkDone ? WriteData(text + "\r\n") : result;
}

// The bytes as they come, up to and with the line end (CR LF, CR or LF); a byte that follows a CR
// at once without being LF begins the next line. SUB or silence ends the data.
int CJvqLink::ReceiveRawLine()
{
    const auto deadline = After(Timings().RawLineLimit);
    std::string bytes;
    bool ended = false;
    bool endOfData = false;
    while (!ended && !endOfData) {
        char byte = 0;
        const TRead read = NextByte(deadline, byte);
        if (read == TRead::Failed)
            return kLinkLineFailed;
        endOfData = read == TRead::Silence || byte == kSub;
        if (endOfData)
            break;
        bytes += byte;
        if (byte == kCr) {
            char next = 0;
            if (ByteNow(next) == TRead::Byte) {
                if (next == kLf)
                    bytes += next;
                else
                    HoldByte(next);
            }
        }
        ended = byte == kCr || byte == kLf || bytes.size() >= kMaxRawLineBytes;
    }
    const int stored = bytes.empty() ? kLinkDone : WriteData(bytes);
    if (stored != kLinkDone)
        return stored;
    return ended ? kLinkLineReceived : kLinkEndOfData;
}

int CJvqLink::ReceiveRawHandshake()
{
    char byte = 0;
    if (const int waited = ByteWithin(Timings().RequestWait, kLinkNoRequest, byte); waited != kLinkDone)
        return waited;
    return byte == kSub ? kLinkEndOfData : WriteData(std::string_view(&byte, 1));
}

}  // namespace movrel
