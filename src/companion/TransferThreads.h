#pragma once

// The two worker procedures of a transfer. Each runs the whole exchange over the link on the worker
// thread and reports every step through the status post; an abort (the stop token) ends it at the
// next wait.

#include "companion/InstrumentLink.h"
#include "companion/TransferStatus.h"

#include <chrono>
#include <stop_token>

namespace movrel {

struct TransferParams
{
    CInstrumentLink* Link = nullptr;  // created and destroyed by the caller, used only by the worker
    TStatusPost Post;
    std::chrono::milliseconds RequestRetryLimit{10000};  // repeating the handshake or the request
    std::chrono::milliseconds GoAheadLimit{10000};       // the go-ahead after the request (ZEM)
    pelmora::TClock* Clock = &pelmora::SystemClock();
};

// Each returns 0; the outcome travels in the statuses posted.
int SendThreadProc(std::stop_token abort, TransferParams& params);
int ReceiveThreadProc(std::stop_token abort, TransferParams& params);

}  // namespace movrel
