#pragma once

// The job list, job deletion and job upload dialogues written down as transcripts: each write the
// engine must make and what the instrument answers, and the list, result and notices that must result.
// One table, run over the fake line with a virtual clock and over a real pseudo-terminal pair.

#include "TransferFixture.h"

#include "transfer/JobList.h"

#include <ostream>
#include <string>
#include <vector>

namespace pelmora {
void PrintTo(const TJobEntry& entry, std::ostream* os);
}  // namespace pelmora

namespace pelmora::test {

enum class TJobCall
{
    ListJobsAndAreas,  // the download dialog's list
    ListAreas,         // the upload dialog's list
    ListAll,           // protocol 10's upload: every slot
    Delete,
    Send,              // protocol 46: the job file sent to the handheld
};

struct TJobTranscript
{
    std::string Name;
    int Protocol = 0;
    int SubOption = 0;
    TJobCall Call = TJobCall::ListJobsAndAreas;
    std::string JobName;            // Delete, Send
    int JobObject = 0;              // Delete
    bool AnswerYes = true;          // the user's answer to a delete confirmation
    std::string FileBytes;          // Send: the job file
    std::vector<TPeerStep> Steps;
    TJobList List;                  // the listing afterwards
    bool Succeeds = true;
    std::string Message;            // a notice that must have been shown (part of its text); "" none at all
    std::string Question;           // a confirmation that must have been asked (part of its text); "" none
};

void PrintTo(const TJobTranscript& row, std::ostream* os);

// The engine's call of the row, with `sendFile` holding the row's file bytes.
bool RunJobCall(TzrReg& reg, const TRecorderRec& recorder, const TJobTranscript& row, const QString& sendFile,
                TJobList& list);

class TScriptedQuestion;

// Checks the result, the list, the notices and the questions of a call against the row.
void ExpectJobOutcome(const TJobTranscript& row, bool succeeded, const TJobList& list,
                      const TRecordingNotifier& notices, const TScriptedQuestion& questions);

// Every transcript; the row names are unique and usable as test names.
const std::vector<TJobTranscript>& JobTranscripts();

}  // namespace pelmora::test
