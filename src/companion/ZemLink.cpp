/*
 * Carries out the ZEM device steps on top of the shared instrument link, each returning one of the
 * kLink status codes. Sending reads one line from the data file, adds the check characters and
 * waits for the reply within the ZEM timings; at the end of the file it sends the end of data
 * instead. Before sending, AwaitRequest waits for the instrument's ENQ and answers with the data
 * file's name.
 */
#include "companion/ZemLink.h"

namespace movrel {
namespace {

// What the instrument is told the file is called: the path's last part.
std::string NameOnTheLine(const QString& path)
{
    // Both slash and backslash count as separators; with neither, lastIndexOf gives -1 and mid(0)
    // keeps the whole path, so "dir\\sub/f.zem" gives "f.zem".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1).toLatin1().toStdString();
}

}  // namespace

CZemLink::CZemLink(QString dataFilePath, QString portName, TDeviceControl settings)
    : CInstrumentLink(std::move(dataFilePath), std::move(portName), settings, kZemCheckBase)
{
}

int CZemLink::SendLine()
{
    std::string text;
    const int read = ReadDataLine(text);
    // End of file is not an error: it turns into the end-of-data message.
    if (read == kLinkFileSent)
        return SendEndOfData();
    // Any other reading failure is passed up unchanged.
    if (read != kLinkDone)
        return read;
    return SendAndAwaitReply(CheckedLine(text), Timings().ZemReplyWindow, Timings().ZemReplyLimit, kLinkLineSent,
                             kLinkReplyTimeOut);
}

int CZemLink::ReceiveLine()
{
    return ReceiveLineIntoFile();
}

int CZemLink::AwaitRequest()
{
    if (!RequestSeen) {
        char byte = 0;
        // A missing or late byte returns the wait's own status, kLinkNoRequest when nothing
        // arrived in time.
        if (const int waited = ByteWithin(Timings().RequestWait, kLinkNoRequest, byte); waited != kLinkDone)
            return waited;
        if (byte != kEnq)
            return kLinkNotARequest;
        RequestSeen = 1;
    }
    // No reply to the name within its window also gives kLinkNoRequest.
    return SendAndAwaitReply(CheckedLine(NameOnTheLine(DataFilePath())), Timings().NameReplyWindow,
                             Timings().NameReplyLimit, kLinkDone, kLinkNoRequest);
}

// The instrument's first line (its file name) only confirms the exchange; it is not stored.
int CZemLink::ReceiveHandshake()
{
    std::string text;
    return ReceiveFirstLine(text);
}

int CZemLink::ReadReply()
{
    char byte = 0;
    if (const int waited = ByteWithin(Timings().Slice, kLinkNoReplyYet, byte); waited != kLinkDone)
        return waited;
    // ACK ends the wait, CAN cancels, and any other byte is treated like silence.
    if (byte == kAck)
        return kLinkDone;
    return byte == kCan ? kLinkCancelled : kLinkNoReplyYet;
}

}  // namespace movrel
