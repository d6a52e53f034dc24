/*
 * Builds the scripted scenarios that test the ZEM, JVQ and raw JVQ instrument links, then creates
 * and runs a link for each one. Each scenario pairs a link kind and a direction with file text, a
 * list of steps the simulated station plays, and the status codes the transfer should post, in
 * order. MakeLink builds the link with timings shortened by a pace factor. RunProc then gives that
 * link and a clock to the send or receive thread proc and collects every posted status code. The
 * station steps and the link's timings both grow with the same pace, so slowing a run stretches
 * both sides together.
 */
#include "LinkScenarios.h"

#include "companion/JvqLink.h"
#include "companion/ZemLink.h"

namespace movrel::test {
namespace {

using namespace std::chrono_literals;
using pelmora::test::Expect;
using pelmora::test::PauseFor;
using pelmora::test::Send;
using pelmora::test::StaySilent;

// One-character strings of the control bytes, so they can be joined to text with + and passed
// straight to Send and Expect.
const std::string kEnqS(1, kEnq), kAckS(1, kAck), kNakS(1, kNak), kCanS(1, kCan), kSubS(1, kSub);

// ZEM sending: the request answered with the file name, then the go-ahead.
std::vector<TInstrumentStep> ZemSendOpening(const TInstrumentStep& settle)
{
    // This opening is reused by every ZEM sending scenario through Join, so its last ACK must be
    // the go-ahead before the first data line is expected.
    return {settle, Send(kEnqS), Expect(ZemLine(kDataFileName)), Send(kAckS), Send(kAckS)};
}

// Receiving: our ENQ answered with the station's first line.
std::vector<TInstrumentStep> ReceiveOpening(const std::string& firstLine)
{
    // There is no settle pause here: the link speaks first, so the script begins by expecting its
    // ENQ.
    return {Expect(kEnqS), Send(firstLine)};
}

// head is taken by value, so shared openings such as zemSend stay unchanged when several scenarios
// append different tails to them.
std::vector<TInstrumentStep> Join(std::vector<TInstrumentStep> head, const std::vector<TInstrumentStep>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

}  // namespace

// Every limit and window is multiplied by pace, while Slice stays at 10ms whatever the pace. For
// example, pace 2 gives ZemReplyWindow 400ms, ZemReplyLimit 700ms and WriteLimit 4000ms.
TLinkTimings ShortTimings(int pace)
{
    TLinkTimings t;
    t.ZemReplyWindow = 200ms * pace;
    t.ZemReplyLimit = 350ms * pace;
    t.JvqReplyWindow = 100ms * pace;
    t.JvqReplyLimit = 250ms * pace;
    t.NameReplyWindow = 150ms * pace;
    t.NameReplyLimit = 200ms * pace;
    t.RequestWait = 100ms * pace;
    t.AttemptWindow = 100ms * pace;
    t.ReceiveLimit = 200ms * pace;
    t.HandshakeLimit = 250ms * pace;
    t.RawLineLimit = 200ms * pace;
    t.WriteLimit = 2000ms * pace;
    t.Slice = 10ms;
    return t;
}

// Scales with the same pace as ShortTimings, so pace 3 gives a 450ms pause.
std::chrono::milliseconds SettlingPause(int pace)
{
    return 150ms * pace;
}

// A framed ZEM line is the text, then its check character, then CR LF. It differs from JvqLine
// only in the second argument given to CheckCharacter.
std::string ZemLine(const std::string& text)
{
    return text + CheckCharacter(text, 0x21) + "\r\n";
}

std::string JvqLine(const std::string& text)
{
    return text + CheckCharacter(text, 0x20) + "\r\n";
}

// Lets parameterised googletest output show a scenario by its Name instead of its raw bytes.
void PrintTo(const TLinkScenario& scenario, std::ostream* out)
{
    *out << scenario.Name;
}

// Each entry holds, in order: name, link kind, direction, file text, station steps and expected
// status codes. The settle pause and both sending openings are built once from pace and copied
// into each scenario that uses them.
std::vector<TLinkScenario> LinkScenarios(int pace)
{
    using enum TLinkKind;
    using enum TDirection;
    const TInstrumentStep settle = PauseFor(SettlingPause(pace));
    const auto zemSend = ZemSendOpening(settle);
    // A JVQ station opens a send with a bare ENQ, with no file-name exchange as in ZEM.
    const std::vector<TInstrumentStep> jvqSend{settle, Send(kEnqS)};
    return {
        // ZEM, sending.
        {"ZemSendsTwoLines", Zem, Sending, "P1 10.0\r\nP2 20.0\r\n",
         Join(zemSend, {Expect(ZemLine("P1 10.0")), Send(kAckS), Expect(ZemLine("P2 20.0")), Send(kAckS), Expect(kSubS)}),
         {20, 3, 6, 12, 12, 15, 0}},
        {"ZemResendsOnNak", Zem, Sending, "P1\r\n",
         Join(zemSend, {Expect(ZemLine("P1")), Send(kNakS), Expect(ZemLine("P1")), Send(kAckS), Expect(kSubS)}),
         {20, 3, 6, 12, 15, 0}},
        {"ZemIgnoresNoiseBeforeTheReply", Zem, Sending, "P1\r\n",
         Join(zemSend, {Expect(ZemLine("P1")), Send("x?\r"), Send(kAckS), Expect(kSubS)}), {20, 3, 6, 12, 15, 0}},
        {"ZemStopsOnCan", Zem, Sending, "P1\r\nP2\r\n", Join(zemSend, {Expect(ZemLine("P1")), Send(kCanS)}), {20, 3, 6, 1}},
        {"ZemGivesUpOnASilentReply", Zem, Sending, "P1\r\nP2\r\n", Join(zemSend, {Expect(ZemLine("P1")), StaySilent()}),
         {20, 3, 6, 13, 15, 0}},
        {"ZemRefusesANoiseRequest", Zem, Sending, "P1\r\n", {settle, Send("X")}, {20, 3, 8}},
        {"ZemCancelledWhileWaitingForTheGoAhead", Zem, Sending, "P1\r\n",
         {settle, Send(kEnqS), Expect(ZemLine(kDataFileName)), Send(kAckS), Send(kCanS)}, {20, 3, 6, 1}},
        {"ZemGivesUpWaitingForTheGoAhead", Zem, Sending, "P1\r\n",
         {settle, Send(kEnqS), Expect(ZemLine(kDataFileName)), Send(kAckS), StaySilent()}, {20, 3, 6, 7}},
        // ZEM, receiving.
        {"ZemReceivesTwoLines", Zem, Receiving, "A1\r\nB2\r\n",
         Join(ReceiveOpening(ZemLine("JOB")),
              {Expect(kAckS), Send(ZemLine("A1")), Expect(kAckS), Send(ZemLine("B2")), Expect(kAckS), Send(kSubS)}),
         {3, 20, 6, 9, 9, 15, 0}},
        {"ZemNaksABadCheckCharacter", Zem, Receiving, "A1\r\n",
         Join(ReceiveOpening(ZemLine("JOB")),
              {Expect(kAckS), Send("A1!\r\n"), Expect(kNakS), Send(ZemLine("A1")), Expect(kAckS), Send(kSubS)}),
         {3, 20, 6, 9, 15, 0}},
        {"ZemSubMidLineStoresNothingOfIt", Zem, Receiving, "A1\r\n",
         Join(ReceiveOpening(ZemLine("JOB")), {Expect(kAckS), Send(ZemLine("A1")), Expect(kAckS), Send("B2" + kSubS)}),
         {3, 20, 6, 9, 15, 0}},
        // A time-out before any data line leaves the old file ("OLD") as it was.
        {"ZemTimesOutOnASilentLine", Zem, Receiving, "OLD",
         Join(ReceiveOpening(ZemLine("JOB")), {Expect(kAckS), Expect(kNakS), Expect(kNakS), StaySilent()}),
         {3, 20, 6, 10, 15, 0}},
        // JVQ, sending: the first line keeps its check character; a bare LF and a last line without line
        // end are whole lines.
        {"JvqSendsLfAndUnendedLines", Jvq, Sending, "AB\nC",
         Join(jvqSend, {Expect(JvqLine("AB")), Send(kAckS), Expect(JvqLine("C")), Send(kAckS), Expect(kSubS)}),
         {20, 3, 6, 12, 12, 15, 0}},
        {"JvqResendsOnNak", Jvq, Sending, "0\r\n",
         Join(jvqSend, {Expect("0P\r\n"), Send(kNakS), Expect("0P\r\n"), Send(kAckS), Expect(kSubS)}),
         {20, 3, 6, 12, 15, 0}},
        {"JvqEndsAtALineStartingWithSub", Jvq, Sending, "A\r\n" + kSubS + "Z\r\n",
         Join(jvqSend, {Expect(JvqLine("A")), Send(kAckS), Expect(kSubS)}), {20, 3, 6, 12, 15, 0}},
        {"JvqGivesUpOnASilentReply", Jvq, Sending, "A\r\n", Join(jvqSend, {Expect(JvqLine("A")), StaySilent()}),
         {20, 3, 6, 13, 15, 0}},
        {"JvqStopsOnCan", Jvq, Sending, "A\r\n", Join(jvqSend, {Expect(JvqLine("A")), Send(kCanS)}), {20, 3, 6, 1}},
        // JVQ, receiving: the first line is the file's first line.
        {"JvqReceivesTheFirstLineToo", Jvq, Receiving, "HEAD\r\nA1\r\n",
         Join(ReceiveOpening(JvqLine("HEAD")), {Expect(kAckS), Send(JvqLine("A1")), Expect(kAckS), Send(kSubS)}),
         {3, 20, 6, 9, 15, 0}},
        {"JvqNaksABadHandshakeLine", Jvq, Receiving, "HEAD\r\n",
         Join(ReceiveOpening("HEAD#\r\n"), {Expect(kNakS), Send(JvqLine("HEAD")), Expect(kAckS), Send(kSubS)}),
         {3, 20, 6, 15, 0}},
        // A receive that fails before any data leaves the old file ("OLD") as it was.
        {"JvqHandshakeWithASilentStation", Jvq, Receiving, "OLD",
         {Expect(kEnqS), Expect(kNakS), Expect(kNakS), Expect(kNakS), Expect(kEnqS), Expect(kNakS), Expect(kNakS),
          Expect(kNakS), StaySilent()},
         {3, 20, 7}},
        {"JvqDataEndsAtOnce", Jvq, Receiving, "", {Expect(kEnqS), Send(kSubS)}, {3, 20, 6, 9, 15, 0}},
        // JVQ without protocol: raw lines, silence ends the data.
        {"RawReceivesLinesAndAnUnendedTail", JvqRaw, Receiving, "abc\r\ndef", {settle, Send("abc\r\ndef")},
         {3, 20, 6, 9, 15, 0}},
        {"RawKeepsTheByteAfterALoneCr", JvqRaw, Receiving, "ab\rcd\r\n", {settle, Send("ab\rcd\r\n")},
         {3, 20, 6, 9, 9, 15, 0}},
        {"RawSendsWithoutReplies", JvqRaw, Sending, "A\nB\r\n", {Expect("A\r\nB\r\n" + kSubS)}, {20, 3, 6, 12, 12, 15, 0}},
        {"RawSilentStationNeverStarts", JvqRaw, Receiving, "OLD", {StaySilent()}, {3, 20, 7}},
    };
}

// Only Zem builds a CZemLink; both Jvq and JvqRaw build a CJvqLink and differ only in NonProtocol.
std::unique_ptr<CInstrumentLink> MakeLink(TLinkKind kind, const QString& path, const QString& port, int pace)
{
    std::unique_ptr<CInstrumentLink> link;
    if (kind == TLinkKind::Zem)
        link = std::make_unique<CZemLink>(path, port, TDeviceControl{});
    else
        link = std::make_unique<CJvqLink>(path, port, TDeviceControl{});
    // Set to 1 for JvqRaw and 0 for the other kinds, before the timings are applied.
    link->NonProtocol = kind == TLinkKind::JvqRaw ? 1 : 0;
    link->SetTimings(ShortTimings(pace));
    return link;
}

// Runs one transfer in the calling thread and returns the status codes in the order they were
// posted.
std::vector<int> RunProc(TDirection direction, CInstrumentLink& link, pelmora::TClock& clock, std::stop_token abort)
{
    std::vector<int> statuses;
    TransferParams params;
    params.Link = &link;
    params.Clock = &clock;
    // Both limits are five times RequestWait, so at pace 1 each is 500ms.
    params.RequestRetryLimit = 5 * link.Timings().RequestWait;
    params.GoAheadLimit = 5 * link.Timings().RequestWait;
    // The lambda holds the local vector by reference, so it may only be called before RunProc
    // returns.
    params.Post = [&](const TTransferStatus& status) { statuses.push_back(status.Code); };
    // The link gets the same clock as params before the proc starts, so the link's timing and the
    // proc's timing run on one clock.
    link.SetClock(clock);
    (direction == TDirection::Sending ? SendThreadProc : ReceiveThreadProc)(std::move(abort), params);
    return statuses;
}

}  // namespace movrel::test
