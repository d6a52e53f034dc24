#pragma once

// One transfer's worker thread and the four signals between it and the dialog: start (the user
// pressed Start), started (the worker has woken), abort (stop as soon as possible) and done (the
// worker no longer uses the link). The worker is made at once and waits for start or abort.

#include "companion/TransferThreads.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace movrel {

class CTransferControl
{
public:
    using TProc = int (*)(std::stop_token, TransferParams&);

    CTransferControl(TProc proc, TransferParams params);
    // Aborts a worker that still runs and waits for it.
    ~CTransferControl();
    CTransferControl(const CTransferControl&) = delete;
    CTransferControl& operator=(const CTransferControl&) = delete;

    void Start();
    bool Started() const { return mStarted.load(); }
    // Wakes a worker that waits for start, too: it sees the abort and ends.
    void Abort() { mThread.request_stop(); }
    bool Done() const { return mDone.load(); }
    // Returns once the worker has ended.
    void WaitDone();

private:
    void Run(std::stop_token abort);

    TProc mProc;
    TransferParams mParams;
    std::mutex mLock;
    std::condition_variable_any mWake;
    bool mStart = false;
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mDone{false};
    std::jthread mThread;  // last: starts once everything above is made
};

}  // namespace movrel
