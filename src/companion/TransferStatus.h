#pragma once

// What a transfer worker tells its progress dialog: a status code with the line count of that moment
// and, for file errors, the text to show.

#include <QMetaType>
#include <QString>

#include <functional>

namespace movrel {

enum TTransferStatusCode : int {
    kStatusEnded = 0,             // the transfer ended normally
    kStatusAborted = 1,           // aborted before the start, or the instrument cancelled (CAN)
    kStatusPortOpen = 3,
    kStatusPortNotOpened = 4,
    kStatusPortNotSetUp = 5,
    kStatusHandshakeDone = 6,     // handshake or request done
    kStatusHandshakeFailed = 7,   // handshake or request failed
    kStatusNotARequest = 8,       // a byte other than ENQ instead of the request
    kStatusLineReceived = 9,
    kStatusReceiveTimeOut = 10,
    kStatusLineSent = 12,
    kStatusReplyTimeOut = 13,
    kStatusPortClosed = 15,
    kStatusLineFailed = 18,       // a serial read or write failed
    kStatusFileNotOpened = 19,
    kStatusFileOpen = 20,
    kStatusFileError = 21,        // a file error during the transfer
};

struct TTransferStatus
{
    int Code = kStatusEnded;
    unsigned LineCount = 0;  // lines sent or received when the status was posted
    QString FileError;       // with kStatusFileNotOpened and kStatusFileError: the text to show

    bool operator==(const TTransferStatus&) const = default;
};

// Hands a status from the worker to the dialog; it must only queue it, never touch a widget.
using TStatusPost = std::function<void(const TTransferStatus&)>;

}  // namespace movrel

Q_DECLARE_METATYPE(movrel::TTransferStatus)
