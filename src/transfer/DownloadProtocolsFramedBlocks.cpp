// Protocols 28 to 31: blocks of 128 characters between STX and ETX, each followed by its block number
// (0 to 9, round) and a three-digit XOR check; EOT ends. Codes 28, 30 and 31 start the instrument with
// ENQ and acknowledge each block. The wait for a block is bounded by bytes and by time, so a line
// that keeps sending without ever framing a block does not hold the transfer for ever.

#include "transfer/DownloadProtocols.h"

#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "transfer/InstrumentCommand.h"

namespace pelmora {
namespace {

constexpr std::size_t kBlockData = 128;
constexpr std::chrono::milliseconds kBlockPause{200};
constexpr int kClosingAcks = 10;

struct TReceivedBlock
{
    std::string Text;  // the bytes between STX and ETX that are kept
    bool End = false;  // an EOT came
};

// Bounds the wait for one block: once the instrument has begun sending, the block (up to its LF)
// must be complete within TzrReg::kMaxBlockBytes bytes and the engine's BlockLimit, or the transfer
// ends. Silence before the first byte is the receive limit's business.
class TBlockWait
{
public:
    explicit TBlockWait(TzrReg& reg) : mReg(reg) {}

    // The next byte; 0 with Stopped set when the line failed, fell silent or the wait ran out.
    std::uint8_t ReceiveByte()
    {
        const std::uint8_t byte = mReg.ReceiveByte();
        if (mReg.Stopped)
            return 0;
        const TClock::TimePoint now = mReg.Clock().Now();
        if (mBytes++ == 0)
            mStart = now;
        if (mBytes > TzrReg::kMaxBlockBytes) {
            mReg.Fail(QStringLiteral("Lo strumento ha inviato %1 byte senza completare un blocco")
                          .arg(TzrReg::kMaxBlockBytes));
            return 0;
        }
        if (now - mStart > mReg.BlockLimit) {
            mReg.Fail(QStringLiteral("Lo strumento non ha completato un blocco in %1 secondi")
                          .arg(std::chrono::duration_cast<std::chrono::seconds>(mReg.BlockLimit).count()));
            return 0;
        }
        return byte;
    }

private:
    TzrReg& mReg;
    std::size_t mBytes = 0;
    TClock::TimePoint mStart;
};

TReceivedBlock ReceiveBlock(TzrReg& reg)
{
    TBlockWait wait(reg);
    TReceivedBlock block;
    for (;;) {
        const std::uint8_t byte = wait.ReceiveByte();
        if (reg.Stopped || byte == kStx)
            break;
        if (byte == kEot) {
            block.End = true;
            break;
        }
    }
    while (!block.End && !reg.Stopped) {
        const std::uint8_t byte = wait.ReceiveByte();
        if (reg.Stopped || byte == kEtx)
            break;
        if (TzrReg::IsLineByte(byte) || byte == kEot)
            reg.AppendToLine(block.Text, static_cast<char>(byte));
        block.End = byte == kEot;
    }
    while (!reg.Stopped && wait.ReceiveByte() != 10) {
    }
    return block;
}

// What came of the last block before its EOT: data when there is any; the EOT itself is the end
// mark, not the instrument's data.
std::string EndBlockData(std::string text)
{
    if (!text.empty() && text.back() == kEot)
        text.pop_back();
    return text;
}

// Checks the block number and the check digits; a mismatch is shown and stops the transfer.
void VerifyBlock(TzrReg& reg, const std::string& text, int expectedNumber)
{
    const std::string check = TzrReg::BlockCheck(text);
    const std::string received = text.size() >= 3 ? text.substr(text.size() - 3) : text;
    if (check != received) {
        NotifyError(FromCodePage("BCC error -" + check + " - " + received));
        reg.Stopped = reg.Failed = true;
    }
    const std::string number = text.size() > kBlockData ? text.substr(kBlockData, 1) : std::string();
    if (number != DecimalText(expectedNumber)) {
        NotifyError(FromCodePage("NumA error -" + DecimalText(expectedNumber) + " - " + number));
        reg.Stopped = reg.Failed = true;
    }
}

void FramedBlocks(TzrReg& reg, const TDownloadContext& context)
{
    const bool acknowledged = context.Selection.Protocol != 29;
    if (acknowledged) {
        reg.SendText("\x05\r\n");
        reg.Pause(kBlockPause);
    }
    for (int expected = 0; !reg.Stopped; expected = (expected + 1) % 10) {
        const TReceivedBlock block = ReceiveBlock(reg);
        if (reg.Stopped)
            break;
        if (!block.End)
            VerifyBlock(reg, block.Text, expected);
        if (reg.Stopped)
            break;
        reg.Pause(kBlockPause);
        if (!block.End)
            reg.WriteLine(block.Text.substr(0, kBlockData));
        else if (const std::string rest = EndBlockData(block.Text); TzrReg::HoldsData(rest))
            reg.WriteLine(rest);
        if (acknowledged) {
            reg.SendText("\x06\r\n");
            reg.Pause(kBlockPause);
        }
        if (block.End)
            break;
    }
    for (int i = 0; i < kClosingAcks; ++i)
        reg.SendText("\x06\r\n");
}

}  // namespace

void RegisterFramedBlockDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    for (const int protocol : {28, 29, 30, 31})
        table.push_back({protocol, FramedBlocks});
}

}  // namespace pelmora
