// Protocols 4, 5 and 8: instruments whose records are blocks of sixteen characters and whose data
// ends with a line beginning "! ----+". Lines are tested by length and acknowledged one by one.

#include "transfer/DownloadProtocols.h"

#include "platform/CodePage.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/TransferMessages.h"

namespace pelmora {
namespace {

constexpr std::string_view kEndLine = "! ----+";
constexpr std::string_view kAckLine = "\x06\r\n";
constexpr std::string_view kNakLine = "\x15\r\n";

bool IsRecordLength(const std::string& line)
{
    return line.size() % 16 == 0;
}

// Answers a refused line with NAK; after too many refusals in a row the transfer gives up.
void Refuse(TzrReg& reg, int& refusals)
{
    if (++refusals > TzrReg::kMaxResends) {
        reg.Fail(QStringLiteral("Lo strumento ha ripetuto %1 volte una riga non valida").arg(refusals - 1));
        return;
    }
    reg.SendAnswer(kNakLine);
}

// An accepted record line: the end line is acknowledged and ends the data (it is not written); any
// other is written and acknowledged. Returns whether the data ended.
bool TakeRecordLine(TzrReg& reg, const std::string& line, int& refusals)
{
    refusals = 0;
    if (line.starts_with(kEndLine)) {
        reg.SendAnswer(kAckLine);
        return true;
    }
    reg.WriteLine(line);
    reg.SendAnswer(kAckLine);
    return false;
}

// An end line whose line end the silence cut: the data ended all the same, and the line is answered
// as the end. False when the line is no end line or the transfer stays interrupted.
bool EndLineCut(TzrReg& reg, const std::string& line)
{
    if (!reg.Stopped || !line.starts_with(kEndLine))
        return false;
    reg.EndAtMarkLine(line);
    if (reg.Stopped)
        return false;
    reg.SendAnswer(kAckLine);
    return true;
}

// Protocol 4's numbers: each decimal digit becomes the letter 17 places further (0 is A, 9 is J).
std::string LetterDigits(int value)
{
    std::string text = value == 0 ? std::string() : DecimalText(value);
    for (char& c : text)
        c = static_cast<char>(c + 17);
    return text;
}

// Protocol 4: "KE" from "OG" to "O" asks for the point range; at most `to` lines are taken.
void PointRange(TzrReg& reg, const TDownloadContext& context)
{
    const int lineLimit = context.Job.Value2 != 0 ? context.Job.Value2 : 9999;
    reg.SendText("KE" + LetterDigits(context.Job.Value1) + "OG" + LetterDigits(context.Job.Value2) + "O\r\n");
    std::string line;
    int refusals = 0;
    for (int lines = 0; lines < lineLimit && !reg.Stopped;) {
        reg.ReadReplyLine(line);
        if (EndLineCut(reg, line) || reg.Stopped)
            break;
        if (!IsRecordLength(line) && !line.starts_with("@T")) {
            Refuse(reg, refusals);
            continue;
        }
        if (TakeRecordLine(reg, line, refusals))
            break;
        ++lines;
    }
    reg.SendText("O\r\n");
}

std::string RecordRangeRequest(const TDownloadJob& job)
{
    const int jobNumber = job.Value1 >= 1 && job.Value1 <= 14 ? job.Value1 : 1;
    const std::string from = job.Value2 != 0 ? DecimalText(job.Value2) : "1";
    const std::string to = job.Value3 != 0 ? DecimalText(job.Value3) : "98303";
    std::string request = "SND" + DecimalText(jobNumber);
    if (from != "1" || to != "98303")
        request += "," + from + "," + to;
    return request + std::string(kCrLf);
}

// The answer to a request: every byte but LF up to the line end or NAK; a NAK stays in the answer.
std::string ReadRequestReply(TzrReg& reg)
{
    std::string reply;
    while (!reg.Stopped) {
        const std::uint8_t byte = reg.ReceiveByte();
        if (reg.Stopped || reg.EndsLine(byte))
            break;
        if (byte != 10)
            reg.AppendToLine(reply, static_cast<char>(byte));
        if (byte == kNak)
            break;
    }
    return reply;
}

// Shows an instrument error: the text and the five characters from the "@" on.
void InstrumentError(TzrReg& reg, TTransferText text, const std::string& line)
{
    reg.Fail(TransferText(text) + QLatin1Char(' ') + FromCodePage(std::string_view(line).substr(line.find('@'), 5)));
}

// Protocol 5: "SND" with job and record range; replies and data lines with "@" are instrument errors.
void RecordRange(TzrReg& reg, const TDownloadContext& context)
{
    const std::string request = RecordRangeRequest(context.Job);
    reg.SendText(request);
    std::string reply = ReadRequestReply(reg);
    for (int resends = 0; reply == std::string_view(&kNak, 1) && !reg.Stopped; ++resends) {
        if (resends == TzrReg::kMaxResends) {
            reg.Fail(QStringLiteral("Lo strumento ha rifiutato %1 volte la richiesta").arg(resends + 1));
            return;
        }
        reg.SendText(request);
        reply = ReadRequestReply(reg);
    }
    if (reg.Stopped)
        return;
    if (reply.find('@') != std::string::npos) {
        InstrumentError(reg, kTextRequestError, reply);
        return;
    }
    std::string line;
    int refusals = 0;
    while (!reg.Stopped) {
        reg.ReadReplyLine(line);
        if (EndLineCut(reg, line) || reg.Stopped)
            break;
        if (line.find('@') != std::string::npos) {
            InstrumentError(reg, kTextDataError, line);
            break;
        }
        if (line.empty())
            continue;
        if (!IsRecordLength(line)) {
            Refuse(reg, refusals);
            continue;
        }
        if (TakeRecordLine(reg, line, refusals))
            break;
    }
    reg.SendText(kAckLine);
}

// The first part of a protocol-8 record, stored with a blank after it and shown without.
void WriteRecord(TzrReg& reg, const std::string& line)
{
    reg.WriteToFile(line + ' ');
    reg.LineOut(line);
}

// Protocol 8: records of two lines; the first is kept (with a blank after it), the second dropped;
// each record is answered with "?". A record the silence or Stop cut keeps what came of its first
// part; an end line it cut is still the end.
void TwoPartRecords(TzrReg& reg, const TDownloadContext&)
{
    std::string line;
    while (!reg.Stopped) {
        reg.ReadReplyLine(line);
        if (line.starts_with(kEndLine)) {
            reg.EndAtMarkLine(line);
            reg.SendAnswer("?\r\n");
            return;
        }
        if (!reg.Stopped)
            reg.SkipToCR();
        if (reg.Stopped) {
            if (!reg.Failed && TzrReg::HoldsData(line))
                WriteRecord(reg, line);
            return;
        }
        WriteRecord(reg, line);
        reg.SendAnswer("?\r\n");
    }
}

}  // namespace

void RegisterSixteenColumnDownloads(std::vector<TDownloadProtocolEntry>& table)
{
    table.push_back({4, PointRange});
    table.push_back({5, RecordRange});
    table.push_back({8, TwoPartRecords});
}

}  // namespace pelmora
