#pragma once

// The upload dialogues of every protocol code, written down as transcripts from the protocols'
// descriptions: the file sent, what the instrument sends unasked, each write the engine must make and
// what the instrument answers to it, and the notices that must result. One table, run over the fake
// line with a virtual clock and over a real pseudo-terminal pair.

#include "TransferFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace pelmora::test {

struct TUploadTranscript
{
    TUploadTranscript(std::string name, int protocol, int subOption, TUploadJob job, std::string file,
                      std::string unasked, std::vector<TPeerStep> steps, bool succeeds = true,
                      std::vector<std::string> messages = {})
        : Name(std::move(name)), Protocol(protocol), SubOption(subOption), Job(std::move(job)), File(std::move(file)),
          Unasked(std::move(unasked)), Steps(std::move(steps)), Succeeds(succeeds), Messages(std::move(messages))
    {
    }

    std::string Name;
    int Protocol = 0;
    int SubOption = 0;
    TUploadJob Job;                     // without the file name
    std::string File;                   // the bytes of the file sent
    std::string Unasked;                // what the instrument sends before anything is written
    std::vector<TPeerStep> Steps;
    bool Succeeds = true;
    std::vector<std::string> Messages;  // notices that must have been shown (part of their text)
};

void PrintTo(const TUploadTranscript& row, std::ostream* os);

// Checks an upload's result and its notices against the row: a success shows nothing; a failure shows
// every message of the row, and "upload interrupted" (text 19) exactly when the row names it.
void ExpectUploadOutcome(const TUploadTranscript& row, bool succeeded, const TRecordingNotifier& notices);

// Every transcript; the row names are unique and usable as test names.
const std::vector<TUploadTranscript>& UploadTranscripts();

}  // namespace pelmora::test
