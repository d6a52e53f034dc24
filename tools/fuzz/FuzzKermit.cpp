// libFuzzer target: a Kermit peer that says anything, on an in-memory line with a virtual clock. The
// program receives a file from it, or sends one to it; either way every byte the peer sends goes
// through the packet reader and decoder and the protocol's turns. The input is a row of packets,
// each framed with a correct block check so that the fuzzer reaches the protocol behind the
// decoder, or sent as they stand:
//   byte 0: bit 0 the program sends (else it receives)
//   then per packet: a control byte (bits 0-1: block check 1 to 3, 0 sends the bytes raw; bits 2-7
//   the data length), the sequence, the type, the data.
// A failed transfer is fine; a crash, a hang, a leak or undefined behaviour is a finding, and so are
// data that do not decode back to what was encoded with the terms negotiated.

#include "FuzzInput.h"
#include "platform/FakeSerialLink.h"
#include "platform/VirtualClock.h"
#include "transfer/Kermit.h"

#include <algorithm>

using namespace pelmora;
using pelmora::fuzz::TFuzzFolder;
using pelmora::fuzz::TInput;

namespace {

// What the peer sends, from the packets of the input.
std::string PeerBytes(TInput input)
{
    std::string bytes;
    std::size_t at = 0;
    while (at + 3 <= input.size()) {
        const std::uint8_t control = input[at];
        const int checkType = control & 3;
        const std::size_t length = std::min<std::size_t>(control >> 2, input.size() - at - 3);
        kermit::TPacket packet;
        packet.Sequence = input[at + 1] % kermit::kMaxSequence;
        packet.Type = static_cast<char>(input[at + 2]);
        packet.Data.assign(reinterpret_cast<const char*>(input.data() + at + 3), length);
        at += 3 + length;
        if (checkType == 0)
            bytes += static_cast<char>(packet.Sequence) + std::string(1, packet.Type) + packet.Data;
        else
            bytes += kermit::EncodePacket(packet, checkType) + '\r';
    }
    return bytes;
}

// The data of a packet decode back to what they were encoded from, with the terms that this side's
// offer and a peer's Send-Init settle on.
void CheckDataRoundTrip(TInput input)
{
    if (input.size() < 12)
        return;
    const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
    kermit::TSendInit mine;
    mine.EighthBit = (input[0] & 1) ? '&' : 'Y';
    mine.Repeat = (input[0] & 2) ? '~' : ' ';
    const kermit::TEncoding encoding = kermit::Negotiate(mine, kermit::DecodeSendInit(bytes.substr(1, 10)));
    const std::string_view source = bytes.substr(11);
    std::size_t position = 0;
    std::string encoded;
    while (position < source.size()) {
        const std::size_t before = position;
        encoded += kermit::EncodeData(source, position, 90, encoding);
        if (position == before)
            __builtin_trap();  // no progress: a sender would loop for ever
    }
    const std::optional<std::string> decoded = kermit::DecodeData(encoded, encoding);
    if (!decoded || *decoded != source)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelmora::fuzz::QuietNotices();
    if (size == 0)
        return 0;
    const TInput input(data, size);
    CheckDataRoundTrip(input);

    TVirtualClock clock;
    TFakeSerialLink line(clock);
    line.Open({});
    line.PeerSends(PeerBytes(input.subspan(1)));
    TKermit kermit(line, clock);
    kermit.MaxRetries = 3;
    if (data[0] & 1) {
        const std::uint8_t content[] = "P1 10.0 20.0\r\nP2 11.0 21.0\r\n";
        kermit.Send(TFuzzFolder::Get().Write("source.txt", {content, sizeof content - 1}), "SOURCE.TXT");
    } else {
        kermit.Receive(TFuzzFolder::Get().FilePath("received.txt"));
    }
    return 0;
}
