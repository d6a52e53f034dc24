#pragma once

// The table from protocol code to upload dialogue. Each protocol family registers its codes once, from
// its own source file (UploadProtocols<Family>.cpp); the upload frame looks codes up here and knows no
// family by name. The helpers below are the steps several families share.

#include "transfer/JobList.h"
#include "transfer/TransferEngine.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

// What a dialogue gets besides the engine and the lines of the file: the configuration, what the
// tables say about it and what the dialog asked for.
struct TUploadContext
{
    const TRecorderRec& Recorder;
    TProtocolSelection Selection;
    const TUploadJob& Job;  // its job name cut at "**" and trimmed
    int FreeSlot = -1;      // protocol 10, sub-options 1-3: the instrument's first free job slot, -1 none
    TJobList Slots;         // and the slots it was found among
};

// Runs the dialogue on the open line; ends by itself, at the end of the file or when Stopped is set.
using TUploadDialogue = void (*)(TzrReg& reg, TUploadContext& context);
// Runs before the line is opened for the dialogue.
using TUploadPreparation = void (*)(TzrReg& reg, TUploadContext& context);

struct TUploadProtocolEntry
{
    int Protocol = 0;
    TUploadDialogue Run = nullptr;
    TUploadPreparation Prepare = nullptr;  // optional
    // Whether the dialogue serves the sub-option and data format; every one when not given.
    bool (*Supports)(const TProtocolSelection& selection) = nullptr;
};

// The entry of a protocol code, or nullptr when no dialogue uploads with it.
const TUploadProtocolEntry* FindUploadProtocol(int protocol);

// The registration functions of the families, one per family source file.
void RegisterJobRequestUploads(std::vector<TUploadProtocolEntry>& table);     // 1
void RegisterPacedLineUploads(std::vector<TUploadProtocolEntry>& table);      // 3, 21, 24-27, 33-35, 40, 41
void RegisterSixteenColumnUploads(std::vector<TUploadProtocolEntry>& table);  // 4, 5, 8
void RegisterHandshakeUploads(std::vector<TUploadProtocolEntry>& table);      // 6, 14, 15
void RegisterSlashCommandUploads(std::vector<TUploadProtocolEntry>& table);   // 9, 10
void RegisterFramedBlockUploads(std::vector<TUploadProtocolEntry>& table);    // 28-31
void RegisterKermitUploads(std::vector<TUploadProtocolEntry>& table);         // 32

// Reads the instrument's answer to what was sent last.
using TReplyReader = std::string (*)(TzrReg& reg);
// The answer up to CR, without control characters (ReadReplyLine).
std::string ReplyLine(TzrReg& reg);

// How an instrument takes what is sent to it: the answer that accepts it, how the answer is read, and
// the pauses around the reading.
struct TAcceptance
{
    std::string_view Accepted;
    TReplyReader ReadReply = ReplyLine;
    std::chrono::milliseconds PauseBefore{0};  // between the text and the reading of its answer
    std::chrono::milliseconds PauseAfter{0};   // after the answer
};

// Sends `text` (and hands `shown` to OnLine when it is not null) and reads the answer, again while the
// answer is not the accepting one. True when it was; false when Stopped was set or the instrument
// refused the text too often (Stopped is then set and the user told).
bool SendUntilAccepted(TzrReg& reg, std::string_view text, const std::string* shown, const TAcceptance& acceptance);

// Sends every line of the file, each followed by `pause`, until the end or Stopped.
void SendEveryLine(TzrReg& reg, std::chrono::milliseconds pause);

}  // namespace pelmora
