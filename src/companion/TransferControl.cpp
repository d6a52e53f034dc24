#include "companion/TransferControl.h"

#include <QEventLoop>

namespace movrel {

CTransferControl::CTransferControl(TProc proc, TransferParams params)
    : mProc(proc), mParams(std::move(params)), mThread([this](std::stop_token abort) { Run(std::move(abort)); })
{
}

CTransferControl::~CTransferControl()
{
    Abort();
    WaitDone();
}

void CTransferControl::Start()
{
    {
        std::lock_guard lock(mLock);
        mStart = true;
    }
    mWake.notify_all();
}

void CTransferControl::WaitDone()
{
    if (mThread.joinable())
        mThread.join();
}

void CTransferControl::Run(std::stop_token abort)
{
    {
        std::unique_lock lock(mLock);
        mWake.wait(lock, abort, [this] { return mStart; });
    }
    mStarted = true;
    {
        // The serial port made on this thread wants an event dispatcher here; it is never run.
        const QEventLoop dispatcherOwner;
        mProc(abort, mParams);
    }
    mDone = true;
}

}  // namespace movrel
