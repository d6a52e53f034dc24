/*
 * Simulates a serial line for tests. PeerSends queues timed bytes, and waits move the shared
 * virtual clock forward. Reads pop bytes that have arrived and count down to a scripted failure.
 * Writes are logged and passed to the responder.
 */
#include "platform/FakeSerialLink.h"

#include <algorithm>

namespace pelmora {

void TFakeSerialLink::PeerSends(std::string_view bytes, std::chrono::milliseconds after)
{
    // Arrivals follow the last pending byte: at time 0, PeerSends("A", 10ms) then PeerSends("B",
    // 10ms) put A at 10 ms and B at 20 ms, and all bytes of one call share one arrival time.
    const auto start = mPending.empty() ? mClock.Now() : std::max(mClock.Now(), mPending.back().At);
    const auto at = start + std::max(after, std::chrono::milliseconds::zero());
    for (const char byte : bytes)
        mPending.push_back({at, static_cast<std::uint8_t>(byte)});
}

void TFakeSerialLink::FailAfter(int reads, const QString& error)
{
    mReadsBeforeFailure = std::max(reads, 0);
    mFailure = error;
}

bool TFakeSerialLink::Open(const TSerialSettings& settings)
{
    mSettings = settings;
    if (!mRefusal.isEmpty()) {
        mError = mRefusal;
        return false;
    }
    mError.clear();
    mOpen = true;
    ++mOpenCount;
    return true;
}

// Open and not broken; otherwise ErrorString() says why.
bool TFakeSerialLink::Usable()
{
    if (!mOpen)
        mError = QStringLiteral("the line is not open");
    else if (mReadsBeforeFailure == 0)
        mError = mFailure;
    else
        return true;
    return false;
}

TLinkWait TFakeSerialLink::WaitForByte(std::chrono::milliseconds timeout)
{
    if (!Usable())
        return TLinkWait::Failed;
    const auto deadline = mClock.Now() + std::max(timeout, std::chrono::milliseconds::zero());
    if (!mPending.empty() && mPending.front().At <= deadline) {
        // The clock never goes back, so a byte that arrived earlier is ready at once and the time
        // stays put.
        mClock.SetNow(std::max(mClock.Now(), mPending.front().At));
        return TLinkWait::ByteReady;
    }
    mClock.SetNow(deadline);
    return TLinkWait::TimedOut;
}

bool TFakeSerialLink::ByteReady()
{
    return Usable() && !mPending.empty() && mPending.front().At <= mClock.Now();
}

bool TFakeSerialLink::ReadByte(std::uint8_t& byte)
{
    if (!ByteReady())
        return false;
    byte = mPending.front().Byte;
    mPending.pop_front();
    // The count only runs while a failure is scheduled; once it reaches zero, Usable fails every
    // later call.
    if (mReadsBeforeFailure)
        --*mReadsBeforeFailure;
    return true;
}

bool TFakeSerialLink::Write(std::string_view bytes, std::chrono::milliseconds)
{
    if (!Usable())
        return false;
    mWritten.append(bytes);
    if (mResponder)
        mResponder(bytes);
    return true;
}

}  // namespace pelmora
