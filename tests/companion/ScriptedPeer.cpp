/*
 * Plays a scripted instrument against an in-memory serial line. The constructor hooks the line's
 * write callback, then queues Send steps, with the Pause steps before them, up to the first
 * Expect. Each write Movrel makes is appended to an unmatched buffer and compared with the pending
 * Expect. A full match consumes those bytes and resumes playing, while a mismatch or a step the
 * line cannot play stops the script for good and is recorded. Finish then reports those failures,
 * any bytes written beyond the script, or an Expect that was never written. BorrowLine wraps a
 * line the test keeps, so a link can own and destroy the wrapper without destroying the line.
 */
#include "ScriptedPeer.h"

namespace movrel::test {
namespace {

using pelmora::test::TInstrumentStep;

// Holds only a reference, so the wrapped line must outlive every wrapper, and destroying a wrapper
// never closes or frees that line.
class TBorrowedLine final : public pelmora::TSerialLink
{
public:
    explicit TBorrowedLine(pelmora::TSerialLink& line) : mLine(line) {}
    bool Open(const pelmora::TSerialSettings& settings) override { return mLine.Open(settings); }
    void Close() override { mLine.Close(); }
    bool IsOpen() const override { return mLine.IsOpen(); }
    pelmora::TLinkWait WaitForByte(std::chrono::milliseconds timeout) override { return mLine.WaitForByte(timeout); }
    bool ByteReady() override { return mLine.ByteReady(); }
    bool ReadByte(std::uint8_t& byte) override { return mLine.ReadByte(byte); }
    bool Write(std::string_view bytes, std::chrono::milliseconds timeout) override { return mLine.Write(bytes, timeout); }
    QString ErrorString() const override { return mLine.ErrorString(); }

private:
    pelmora::TSerialLink& mLine;
};

// Renders bytes for failure messages: printable ASCII stays as it is, any other byte becomes \x
// and two uppercase hex digits, and the result is quoted. For example, the bytes A, CR come out as
// "A\x0D".
std::string Shown(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            text += c;
        } else {
            const char* const hex = "0123456789ABCDEF";
            text += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
        }
    }
    return '"' + text + '"';
}

}  // namespace

std::unique_ptr<pelmora::TSerialLink> BorrowLine(pelmora::TSerialLink& line)
{
    return std::make_unique<TBorrowedLine>(line);
}

TScriptedPeer::TScriptedPeer(pelmora::TFakeSerialLink& line, std::vector<TInstrumentStep> script)
    : mLine(line), mScript(std::move(script))
{
    // The callback captures this, so the peer must stay alive as long as the line can still be
    // written to.
    mLine.OnWritten([this](std::string_view bytes) { OnWritten(bytes); });
    PlayUntilExpectation();
}

void TScriptedPeer::PlayUntilExpectation()
{
    // Pauses add up until the next Send, which is queued after their total and resets it. Pause 10
    // ms, Pause 5 ms, Send X queues X 15 ms later. A pause with no Send after it is dropped.
    std::chrono::milliseconds pause{};
    for (; !mStopped && mNext < mScript.size(); ++mNext) {
        const TInstrumentStep& step = mScript[mNext];
        switch (step.Kind) {
        case TInstrumentStep::TKind::Expect:
            // Returns before the loop's increment, so mNext stays on the Expect for OnWritten to
            // match.
            return;
        case TInstrumentStep::TKind::Send:
            mLine.PeerSends(step.Bytes, pause);
            pause = {};
            break;
        case TInstrumentStep::TKind::Pause:
            pause += step.Duration;
            break;
        case TInstrumentStep::TKind::StaySilent:
            // After this, every later write stays in mUnmatched, and Finish reports it as written
            // beyond the script.
            mStopped = true;
            return;
        case TInstrumentStep::TKind::SendWithoutListening:
        case TInstrumentStep::TKind::Record:
        case TInstrumentStep::TKind::SendRecorded:
            // Steps of the instrument on a pseudo-terminal; the station's scripts have none.
            mFailures += "step " + std::to_string(mNext) + ": not played on the in-memory line\n";
            mStopped = true;
            return;
        }
    }
}

void TScriptedPeer::OnWritten(std::string_view bytes)
{
    mUnmatched.append(bytes);
    // One write may complete several Expect steps in a row, or only part of one; the loop consumes
    // as many as the buffered bytes complete.
    while (!mStopped && mNext < mScript.size() && mScript[mNext].Kind == TInstrumentStep::TKind::Expect) {
        const std::string& expected = mScript[mNext].Bytes;
        const std::size_t common = std::min(expected.size(), mUnmatched.size());
        // Compares only the bytes both sides have, so a partial write that agrees so far waits for
        // more instead of failing.
        if (expected.compare(0, common, mUnmatched, 0, common) != 0) {
            mFailures += "step " + std::to_string(mNext) + ": expected " + Shown(expected) + ", got " +
                         Shown(mUnmatched) + "\n";
            mStopped = true;
            return;
        }
        if (mUnmatched.size() < expected.size())
            return;
        // The matched bytes are removed before playing on, so any surplus is left to be matched
        // against the next Expect.
        mUnmatched.erase(0, expected.size());
        ++mNext;
        PlayUntilExpectation();
    }
}

std::string TScriptedPeer::Finish() const
{
    std::string report = mFailures;
    // Leftover bytes are reported only when nothing failed, since after a mismatch the buffer
    // holds bytes the failure already shows.
    if (mFailures.empty() && !mUnmatched.empty())
        report += "written beyond the script: " + Shown(mUnmatched) + "\n";
    // Only a pending Expect counts as unfinished; Send steps left after the last Expect are not
    // reported.
    if (mFailures.empty() && mUnmatched.empty() && mNext < mScript.size() &&
        mScript[mNext].Kind == TInstrumentStep::TKind::Expect)
        report += "step " + std::to_string(mNext) + ": never written: " + Shown(mScript[mNext].Bytes) + "\n";
    return report;
}

}  // namespace movrel::test
