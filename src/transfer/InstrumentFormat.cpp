#include "transfer/InstrumentFormat.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "platform/Notifier.h"
#include "platform/TextEncoding.h"
#include "transfer/InstrumentCommand.h"
#include "transfer/TransferEngine.h"
#include "transfer/TransferMessages.h"

#include <QFile>

#include <algorithm>
#include <vector>

namespace pelmora {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kSubLine = "\x1a\r\n";

// Sends a command and drops the instrument's answer line.
void Command(TzrReg& reg, const std::string& command)
{
    reg.SendText(command + std::string(kCrLf));
    reg.SkipToCR();
}

// The instrument's format slots: names in upper case, empty names for empty slots. `freeSlot` gets the
// first empty one.
std::vector<std::string> ListFormats(TzrReg& reg, int& freeSlot)
{
    std::vector<std::string> names;
    reg.SendText("FORM/CONF/LIST\r\n");
    std::string line;
    // SUB ends the list; a last format in front of it, without its line end, is listed.
    for (std::uint8_t end = 13; !reg.Stopped && end != kSub;) {
        end = reg.ReadReplyLine(line, std::string_view(&kSub, 1));
        if (reg.Stopped)
            break;
        if (line.starts_with(',')) {
            if (freeSlot == -1)
                freeSlot = static_cast<int>(names.size());
            names.emplace_back();
        } else if (!line.empty()) {
            std::string name = line.substr(0, line.find(','));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
            names.push_back(std::move(name));
        }
        if (end != kSub)
            reg.SendAnswer("?\r\n");
    }
    return names;
}

// Protocol 9 without sub-option keeps the program's format in slot 2 or 3 of its configuration.
int FindConfiguredFormat(TzrReg& reg)
{
    Command(reg, "SET/177/0");
    reg.Pause(milliseconds(500));
    int index = -1;
    std::string reply;
    for (const int slot : {2, 3}) {
        reg.SendText("CONF/FORM/" + DecimalText(slot) + std::string(kCrLf));
        reg.ReadReplyLine(reply, std::string_view(&kSub, 1));
        if (TrimmedText(reply) == "LEI_WIN") {
            index = slot;
            break;
        }
    }
    Command(reg, "SET/136/1");
    reg.Pause(milliseconds(500));
    return index;
}

// Sends one line of a format file until the instrument answers "?".
void SendFormatLine(TzrReg& reg, const QByteArray& line)
{
    std::string reply;
    for (int sends = 0; !reg.Stopped; ++sends) {
        if (sends > TzrReg::kMaxResends) {
            reg.Fail(QStringLiteral("Lo strumento non accetta il formato di registrazione"));
            return;
        }
        reg.Pause(milliseconds(100));
        reg.SendText(line.toStdString() + std::string(kCrLf));
        reg.ReadReplyLine(reply);
        reg.Pause(milliseconds(100));
        if (reply == "?")
            return;
    }
}

// Sends the format file into a slot; the index of the slot, -1 when the file is missing.
int SendFormatFile(TzrReg& reg, const TRecorderRec& recorder, int protocol, int subOption, int freeSlot)
{
    const bool configured = protocol == 9 && subOption == 0;
    const std::string_view name = configured ? "LEI_WIN" : WantedFormat(subOption);
    QFile file;
    if (!name.empty() && App().CaddArea)
        file.setFileName(App().CaddArea->ProgramFolder + QString::fromLatin1(name) + QStringLiteral(".frt"));
    if (name.empty() || !file.open(QIODevice::ReadOnly)) {
        NotifyError(TransferText(kTextNoFormat));
        return -1;
    }
    NotifyInformation(TransferText(kTextSendFormat));
    const int index = configured ? 2 : freeSlot;
    Command(reg, configured ? "SND/FORM/2" : "FORM/SND/" + DecimalText(freeSlot));
    reg.Pause(milliseconds(500));
    // A format file saved by an editor may begin with a byte-order mark: no part of its first line.
    const QByteArray text = file.readAll();
    const std::string_view withoutMark = WithoutByteOrderMark(std::string_view(text.constData(), text.size()));
    QByteArray lines(withoutMark.data(), static_cast<qsizetype>(withoutMark.size()));
    for (const QByteArray& line : lines.replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        if (reg.Stopped)
            break;
        if (line.isEmpty())
            continue;
        SendFormatLine(reg, line);
        reg.Pause(milliseconds(100));
    }
    reg.Pause(milliseconds(500));
    reg.SendText(kSubLine);
    reg.SkipToCR();
    reg.Pause(milliseconds(500));
    reg.FormatUploaded = true;
    reg.FormatSlot = index;
    reg.FormatProtocol = protocol;
    reg.FormatRecorder = recorder;
    return index;
}

}  // namespace

// The name of the record format the program reads, for the sub-option; empty when it has none.
std::string_view WantedFormat(int subOption)
{
    switch (subOption) {
    case 1: return "ORVALDE_800";
    case 2: return "ORVALDE_700";
    case 3: return "LEI_WIN";
    default: return {};
    }
}

int SelectInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int subOption)
{
    if (!reg.OpenPort(recorder))
        return -1;
    Command(reg, "a");
    reg.Pause(milliseconds(500));
    Command(reg, "c");
    reg.Pause(milliseconds(2000));
    int freeSlot = -1;
    int index = -1;
    if (protocol == 9 && subOption == 0) {
        index = FindConfiguredFormat(reg);
        freeSlot = 0;
    } else {
        const std::vector<std::string> names = ListFormats(reg, freeSlot);
        const std::string_view wanted = WantedFormat(subOption);
        const auto position = std::find(names.begin(), names.end(), wanted);
        if (!wanted.empty() && position != names.end())
            index = static_cast<int>(position - names.begin());
    }
    if (index == -1 && !reg.Stopped) {
        if (freeSlot == -1)
            NotifyError(TransferText(kTextNoFormat));
        else
            index = SendFormatFile(reg, recorder, protocol, subOption, freeSlot);
    }
    reg.ClosePort();
    return index;
}

void EraseInstrumentFormat(TzrReg& reg, const TRecorderRec& recorder, int protocol, int slot)
{
    reg.Stopped = false;
    NotifyInformation(TransferText(kTextEraseFormat));
    if (reg.OpenPort(recorder)) {
        Command(reg, "a");
        reg.Pause(milliseconds(500));
        Command(reg, "c");
        reg.Pause(milliseconds(500));
        if (protocol == 10)
            Command(reg, "FORM/ERASE/" + DecimalText(slot));
    }
    reg.ClosePort();
    reg.Stopped = false;
}

}  // namespace pelmora
