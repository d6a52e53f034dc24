#pragma once

// The transfer engine on a real serial line: the stage of TransferFixture, with the engine on a
// TQtSerialLink at one end of a pseudo-terminal pair and the machine's clock, and a scripted
// instrument at the other end.

#include "PtyInstrument.h"
#include "TransferFixture.h"

#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace pelmora::test {

// The instrument sends what it sends unasked, then waits for each write of the engine and answers it;
// after the last step it stays silent.
inline std::vector<TInstrumentStep> InstrumentScript(const std::string& unasked, const std::vector<TPeerStep>& steps)
{
    std::vector<TInstrumentStep> script;
    if (!unasked.empty())
        script.push_back(Send(unasked));
    for (const TPeerStep& step : steps) {
        script.push_back(Expect(step.Written, std::chrono::seconds(10)));  // past the longest pause of a dialogue
        if (!step.Reply.empty())
            script.push_back(Send(step.Reply));
    }
    script.push_back(StaySilent());
    return script;
}

// The dialog's Stop button, pressed as soon as the first line of the transfer is shown.
class TStopOnFirstLine final : public TEventPump
{
public:
    TStopOnFirstLine(TzrReg& reg, const std::vector<std::string>& lines) : mReg(reg), mLines(lines) {}

    void ProcessEvents() override
    {
        if (mLines.empty() || mPressed)
            return;
        mPressed = true;
        mReg.Stop(true);
    }

private:
    TzrReg& mReg;
    const std::vector<std::string>& mLines;
    bool mPressed = false;
};

class PtyTransferFixture : public TransferFixture
{
protected:
    // Short enough that a silent instrument costs little, long enough for a loaded machine.
    static constexpr std::chrono::milliseconds kShortLimit{500};

    // The application exists before the first serial port does.
    static void SetUpTestSuite() { EnsureTestApplication(); }

    PtyTransferFixture()
    {
        mReg = std::make_unique<TzrReg>(mEngineLine, SystemClock());
        mReg->ReceiveLimit = kShortLimit;
        mArea->SetSerialDevicePath(Recorder(0).ComPort, mInstrument.EngineEnd());
    }
    ~PtyTransferFixture() override { mReg.reset(); }

    void SetUp() override { ASSERT_TRUE(mInstrument.Ready()) << mInstrument.Problem(); }

    TPtyInstrument mInstrument;
    TQtSerialLink mEngineLine;
};

}  // namespace pelmora::test
