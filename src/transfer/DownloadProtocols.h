#pragma once

// The table from protocol code to download dialogue. Each protocol family registers its codes once,
// from its own source file (DownloadProtocols<Family>.cpp); the download frame looks codes up here and
// knows no family by name.

#include "transfer/TransferEngine.h"

#include <vector>

namespace pelmora {

// What a dialogue gets besides the engine: the configuration, what the tables say about it and what
// the dialog asked for.
struct TDownloadContext
{
    const TRecorderRec& Recorder;
    TProtocolSelection Selection;
    const TDownloadJob& Job;
};

// Runs the dialogue on the open line; ends by itself or when the engine's Stopped is set.
using TDownloadDialogue = void (*)(TzrReg& reg, const TDownloadContext& context);
// Runs before the target file is opened for writing and the line opened for the dialogue.
using TDownloadPreparation = void (*)(TzrReg& reg, const TDownloadContext& context);

struct TDownloadProtocolEntry
{
    int Protocol = 0;
    TDownloadDialogue Run = nullptr;
    TDownloadPreparation Prepare = nullptr;  // optional
    // The instrument sends no end mark: silence (or Stop) after its data is the normal end of a job.
    bool EndsBySilence = false;
};

// The entry of a protocol code, or nullptr when no dialogue downloads with it.
const TDownloadProtocolEntry* FindDownloadProtocol(int protocol);

// The registration functions of the families, one per family source file.
void RegisterJobRequestDownloads(std::vector<TDownloadProtocolEntry>& table);      // 1
void RegisterHandshakeDownloads(std::vector<TDownloadProtocolEntry>& table);       // 2, 6, 27
void RegisterSixteenColumnDownloads(std::vector<TDownloadProtocolEntry>& table);   // 4, 5, 8
void RegisterSlashCommandDownloads(std::vector<TDownloadProtocolEntry>& table);    // 9, 10
void RegisterFramedBlockDownloads(std::vector<TDownloadProtocolEntry>& table);     // 28-31
void RegisterPlainLineDownloads(std::vector<TDownloadProtocolEntry>& table);       // 3, 7, 11-26, 33-35, 40-42
void RegisterKermitDownloads(std::vector<TDownloadProtocolEntry>& table);          // 32

// Protocol 41 with data-format type 45, subtype 0: lines with a check character, ENQ/ACK driven.
void ReceiveEnqLines(TzrReg& reg);

}  // namespace pelmora
