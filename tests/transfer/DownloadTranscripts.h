#pragma once

// The download dialogues of every protocol code, written down as transcripts from the protocols'
// descriptions: what the instrument sends unasked, each write the engine must make and what the
// instrument answers to it, and the target file that must result, byte for byte. One table, run over
// the fake line with a virtual clock and over a real pseudo-terminal pair.

#include "TransferFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace pelmora::test {

struct TTranscript
{
    TTranscript(std::string name, int protocol, int subOption, TDownloadJob job, std::string unasked,
                std::vector<TPeerStep> steps, std::string file, bool succeeds = true, std::string message = {},
                int formatId = kPlainFormat)
        : Name(std::move(name)), Protocol(protocol), SubOption(subOption), Job(std::move(job)),
          Unasked(std::move(unasked)), Steps(std::move(steps)), File(std::move(file)), Succeeds(succeeds),
          Message(std::move(message)), FormatId(formatId)
    {
    }

    std::string Name;
    int Protocol;
    int SubOption;
    TDownloadJob Job;             // without the file name
    std::string Unasked;          // what the instrument sends before anything is written
    std::vector<TPeerStep> Steps;
    std::string File;             // the target file afterwards
    bool Succeeds;
    std::string Message;          // a notice that must have been shown (part of its text)
    int FormatId;
};

void PrintTo(const TTranscript& row, std::ostream* os);

// The steps of both, in order.
std::vector<TPeerStep> Join(std::vector<TPeerStep> first, const std::vector<TPeerStep>& second);
// A job that names the slot chosen in an instrument's job list (protocols 9 and 10).
TDownloadJob Slot(int jobObject);
// Protocols 9 and 10: the instrument is reset before its record format is chosen.
const std::vector<TPeerStep>& InstrumentReset();

// Checks a download's result, its target file and the notices it showed against the row.
void ExpectOutcome(const TTranscript& row, bool succeeded, const std::string& file, const TRecordingNotifier& notices);

// Every transcript; the row names are unique and usable as test names.
const std::vector<TTranscript>& DownloadTranscripts();

}  // namespace pelmora::test
