#pragma once

// The stage of the targets that drive a transfer dialogue: the program's message file (its recorder
// and data-format tables choose the dialogue, as in the program), a settings area whose data folder
// is the fuzz folder, notices that go nowhere; all made once per process. Each input gets a fresh
// fake line with a virtual clock and an engine on it, driven by the instrument of the input.

#include "FuzzPeer.h"
#include "model/RecorderRec.h"
#include "platform/VirtualClock.h"
#include "transfer/TransferEngine.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace pelmora::fuzz {

class TFuzzTransfer
{
public:
    // The process's stage, made at the first call.
    static TFuzzTransfer& Get();

    // The configuration of the recorder line and data-format line the two bytes pick among the
    // program's tables.
    TRecorderRec Recorder(std::uint8_t recorderChoice, std::uint8_t formatChoice) const;
    // The configuration of the first recorder line of `protocol`, with the first data format of
    // `formatType`.
    TRecorderRec RecorderOf(int protocol, int formatType) const;
    // The protocol of the recorder line the byte picks.
    int ProtocolOf(std::uint8_t recorderChoice) const;

private:
    TFuzzTransfer();
    struct TTableLine
    {
        int Id = 0;
        int Code = 0;  // the recorder's protocol, the data format's type
    };
    std::vector<TTableLine> mRecorders;
    std::vector<TTableLine> mFormats;
};

// One input's line and engine: the instrument of the chunks plays on a fake line with a virtual clock.
class TFuzzLine
{
public:
    explicit TFuzzLine(std::vector<std::string_view> chunks);

    TzrReg& Reg() { return *mReg; }
    const TFuzzPeer& Peer() const { return mPeer; }
    const TFakeSerialLink& Line() const { return mLine; }

private:
    TVirtualClock mClock;
    TFakeSerialLink mLine{mClock};
    TFuzzPeer mPeer;
    std::unique_ptr<TzrReg> mReg;
};

// Bytes of the header chunk, 0 beyond its end.
inline std::uint8_t HeaderByte(std::string_view header, std::size_t index)
{
    return index < header.size() ? static_cast<std::uint8_t>(header[index]) : 0;
}

}  // namespace pelmora::fuzz
