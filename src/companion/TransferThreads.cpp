#include "companion/TransferThreads.h"

namespace movrel {
namespace {

// The status that ends a transfer after a failed link operation; `otherwise` for results that have
// no status of their own (mostly time-outs).
int FailureStatus(int result, int otherwise)
{
    switch (result) {
    case kLinkFileError: return kStatusFileError;
    case kLinkCancelled: return kStatusAborted;
    case kLinkNotARequest: return kStatusNotARequest;
    case kLinkLineFailed: return kStatusLineFailed;
    default: return otherwise;
    }
}

// One run of a worker procedure: the line count, the posting of statuses and the ways out.
class TWorker
{
public:
    TWorker(std::stop_token abort, TransferParams& params) : mAbort(std::move(abort)), mParams(params), mLink(*params.Link)
    {
        mLink.SetStopToken(mAbort);
    }

    bool Aborted() const { return mAbort.stop_requested(); }

    void Post(int code)
    {
        TTransferStatus status{code, mLineCount, {}};
        if (code == kStatusFileNotOpened || code == kStatusFileError)
            status.FileError = mLink.FileErrorText();
        mParams.Post(status);
    }

    // Closes the data file and the port and posts the final status. `complete`: a received file came to
    // its end.
    int End(int code, bool complete = false)
    {
        const int closed = mLink.CloseDataFile(complete);
        mLink.ClosePort();
        if (code == kStatusEnded) {
            Post(kStatusPortClosed);
            code = closed == kLinkDone ? kStatusEnded : kStatusFileError;
        }
        Post(code);
        return 0;
    }

    // Port and data file, in the given order; false when the transfer has already ended.
    bool OpenBoth(bool portFirst, int (CInstrumentLink::*openFile)())
    {
        if (Aborted()) {
            Post(kStatusAborted);
            return false;
        }
        if (portFirst)
            return OpenPort() && OpenFile(openFile);
        return OpenFile(openFile) && OpenPort();
    }

    // Calls `step` again while it finds the instrument silent, until the retry limit or an abort.
    template <typename TStep>
    int RepeatWhileSilent(TStep step)
    {
        const auto giveUp = mParams.Clock->Now() + mParams.RequestRetryLimit;
        int result = step();
        while (result == kLinkNoRequest && mParams.Clock->Now() < giveUp && !Aborted())
            result = step();
        return result;
    }

    // The instrument's go-ahead after the request, within the go-ahead limit: a station that took the
    // file name and then falls silent ends the transfer as a failed handshake.
    int AwaitGoAhead()
    {
        const auto giveUp = mParams.Clock->Now() + mParams.GoAheadLimit;
        int result = mLink.ReadReply();
        while (result == kLinkNoReplyYet && mParams.Clock->Now() < giveUp && !Aborted())
            result = mLink.ReadReply();
        return result;
    }

    void CountLine(int code)
    {
        ++mLineCount;
        Post(code);
    }

    CInstrumentLink& Link() { return mLink; }

private:
    bool OpenFile(int (CInstrumentLink::*openFile)())
    {
        if ((mLink.*openFile)() != kLinkDone) {
            End(kStatusFileNotOpened);
            return false;
        }
        Post(kStatusFileOpen);
        return true;
    }

    bool OpenPort()
    {
        const int opened = mLink.OpenPort();
        if (opened != kLinkDone) {
            End(opened == kLinkPortNotSetUp ? kStatusPortNotSetUp : kStatusPortNotOpened);
            return false;
        }
        Post(kStatusPortOpen);
        return true;
    }

    std::stop_token mAbort;
    TransferParams& mParams;
    CInstrumentLink& mLink;
    unsigned mLineCount = 0;
};

}  // namespace

// The port opens before the target file, so a port that cannot be had leaves an existing file whole.
int ReceiveThreadProc(std::stop_token abort, TransferParams& params)
{
    TWorker worker(std::move(abort), params);
    CInstrumentLink& link = worker.Link();
    if (!worker.OpenBoth(true, &CInstrumentLink::OpenDataFileForWriting))
        return 0;

    const int handshake = worker.RepeatWhileSilent([&] { return link.ReceiveHandshake(); });
    if (handshake == kLinkEndOfData) {
        worker.Post(kStatusHandshakeDone);
        worker.Post(kStatusLineReceived);
        return worker.End(kStatusEnded, true);
    }
    if (handshake != kLinkDone)
        return worker.End(FailureStatus(handshake, kStatusHandshakeFailed));
    worker.Post(kStatusHandshakeDone);

    // Only the instrument's end of data makes the file complete; a time-out or an abort ends the
    // transfer normally, with what came so far. (Without protocol an abort ends the data as silence
    // does.)
    bool complete = false;
    for (bool goOn = true; goOn && !worker.Aborted();) {
        const int result = link.ReceiveLine();
        switch (result) {
        case kLinkLineReceived: worker.CountLine(kStatusLineReceived); break;
        case kLinkReceiveTimeOut: worker.Post(kStatusReceiveTimeOut); goOn = false; break;
        case kLinkEndOfData: complete = !worker.Aborted(); goOn = false; break;
        case kLinkFileError:
        case kLinkLineFailed: return worker.End(FailureStatus(result, kStatusLineFailed));
        default: break;
        }
    }
    return worker.End(kStatusEnded, complete);
}

int SendThreadProc(std::stop_token abort, TransferParams& params)
{
    TWorker worker(std::move(abort), params);
    CInstrumentLink& link = worker.Link();
    if (!worker.OpenBoth(false, &CInstrumentLink::OpenDataFileForReading))
        return 0;

    const int request = worker.RepeatWhileSilent([&] { return link.AwaitRequest(); });
    if (request != kLinkDone)
        return worker.End(FailureStatus(request, kStatusHandshakeFailed));
    worker.Post(kStatusHandshakeDone);

    const int goAhead = worker.AwaitGoAhead();
    if (goAhead != kLinkDone)
        return worker.End(FailureStatus(goAhead, kStatusHandshakeFailed));

    for (bool goOn = true; goOn && !worker.Aborted();) {
        const int result = link.SendLine();
        switch (result) {
        case kLinkLineSent: worker.CountLine(kStatusLineSent); break;
        case kLinkReplyTimeOut: worker.Post(kStatusReplyTimeOut); goOn = false; break;
        case kLinkFileSent: goOn = false; break;
        case kLinkFileError:
        case kLinkCancelled:
        case kLinkLineFailed: return worker.End(FailureStatus(result, kStatusLineFailed));
        default: break;
        }
    }
    return worker.End(kStatusEnded);
}

}  // namespace movrel
