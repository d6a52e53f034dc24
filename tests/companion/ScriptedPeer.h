#pragma once

// The station's script of LinkScenarios played on the in-memory line: the bytes it sends are queued
// with their pauses on the virtual clock, and what Movrel writes is matched against its expectations.

#include "platform/FakeSerialLink.h"
#include "transfer/PtyInstrument.h"

#include <memory>
#include <string>
#include <vector>

namespace movrel::test {

class TScriptedPeer
{
public:
    TScriptedPeer(pelmora::TFakeSerialLink& line, std::vector<pelmora::test::TInstrumentStep> script);

    // Every mismatch and whatever was written beyond the script, one a line ("" when none).
    std::string Finish() const;

private:
    void OnWritten(std::string_view bytes);
    void PlayUntilExpectation();

    pelmora::TFakeSerialLink& mLine;
    std::vector<pelmora::test::TInstrumentStep> mScript;
    std::size_t mNext = 0;
    std::string mUnmatched;  // written and not yet matched
    std::string mFailures;
    bool mStopped = false;
};

// A serial line the link may own and destroy, passing every call on to a line the test keeps.
std::unique_ptr<pelmora::TSerialLink> BorrowLine(pelmora::TSerialLink& line);

}  // namespace movrel::test
