// Protocols 28 to 31: two header blocks, then the file's text in blocks of 128 characters between STX
// and ETX, each followed by its block number (0 to 9, round) and a three-digit XOR check, then an end
// block. Codes 28 and 31 send a block again while the instrument refuses it with NAK; 29 waits for two
// bytes before each data block.

#include "transfer/InstrumentCommand.h"
#include "transfer/UploadProtocols.h"

namespace pelmora {
namespace {

using std::chrono::milliseconds;

constexpr std::size_t kBlockData = 128;
constexpr milliseconds kBlockPause{500};
constexpr std::string_view kFirstHeader = "F00F000";
constexpr std::string_view kSecondHeader = "TOPCON    +00001.000000100000-000001S";

bool Acknowledged(int protocol)
{
    return protocol == 28 || protocol == 31;
}

// Sends STX, the block, ETX and CR LF; with acknowledgements, again while the answer is NAK.
void SendBlock(TzrReg& reg, int protocol, std::string_view block)
{
    const std::string framed = std::string(1, kStx) + std::string(block) + kEtx + std::string(kCrLf);
    for (int refusals = 0; !reg.Stopped; ++refusals) {
        if (refusals > TzrReg::kMaxResends) {
            reg.Fail(QStringLiteral("Lo strumento ha rifiutato %1 volte lo stesso blocco").arg(refusals));
            return;
        }
        reg.SendText(framed);
        reg.Pause(kBlockPause);
        if (!Acknowledged(protocol))
            return;
        const std::uint8_t reply = reg.ReceiveByte();
        reg.Pause(kBlockPause);
        if (reply != kNak)
            return;
    }
}

// The file's lines joined without their line ends, cut into blocks of 128; the last is padded with blanks.
class TBlockText
{
public:
    explicit TBlockText(TzrReg& reg) : mReg(reg) {}

    bool Next(std::string& data)
    {
        std::string line;
        while (mBuffer.size() < kBlockData && mReg.ReadSourceLine(line))
            mBuffer += line;
        if (mBuffer.empty())
            return false;
        data = mBuffer.substr(0, kBlockData);
        data.resize(kBlockData, ' ');
        mBuffer.erase(0, kBlockData);
        return true;
    }

private:
    TzrReg& mReg;
    std::string mBuffer;  // read, not yet sent; never much longer than a block and a line
};

void FramedBlocks(TzrReg& reg, TUploadContext& context)
{
    const int protocol = context.Selection.Protocol;
    reg.Pause(milliseconds(1000));
    SendBlock(reg, protocol, kFirstHeader);
    SendBlock(reg, protocol, std::string(kSecondHeader) + TzrReg::BlockCheck(kSecondHeader));
    TBlockText text(reg);
    std::string data;
    for (int number = 0; !reg.Stopped && text.Next(data); number = (number + 1) % 10) {
        std::string block = data + DecimalText(number);
        block += TzrReg::BlockCheck(block);
        if (protocol == 29) {
            reg.ReceiveByte();
            reg.ReceiveByte();
        }
        SendBlock(reg, protocol, block);
        reg.LineOut(block);
    }
    reg.Pause(kBlockPause);
    SendBlock(reg, protocol, std::string_view(&kEot, 1));
    reg.Pause(kBlockPause);
}

}  // namespace

void RegisterFramedBlockUploads(std::vector<TUploadProtocolEntry>& table)
{
    for (const int protocol : {28, 29, 30, 31})
        table.push_back({protocol, FramedBlocks});
}

}  // namespace pelmora
