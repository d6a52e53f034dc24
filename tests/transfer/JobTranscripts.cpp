/*
 * Builds the shared table of job-list, job-deletion and job-upload transcripts, plus the two
 * helpers that run and check one row. The builders Listing, Deletion and Sending each fill a
 * TJobTranscript for one kind of call. MakeTranscripts lists every row, and JobTranscripts keeps
 * that table in a function-local static. A test takes a row, plays its Steps on the line, calls
 * RunJobCall to reach the matching TzrReg method, then passes the result, the notices and the
 * asked questions to ExpectJobOutcome. The PrintTo overloads keep gtest output short.
 */
#include "JobTranscripts.h"

#include "LineBytes.h"
#include "support/ScriptedQuestion.h"

#include "model/ZRUtils.h"

namespace pelmora {

// gtest prints list entries through this overload when a list comparison fails: the text quoted,
// then " #" and the object number. It sits in the entry's own namespace so argument-dependent
// lookup finds it.
void PrintTo(const TJobEntry& entry, std::ostream* os)
{
    *os << ::testing::PrintToString(entry.Text) << " #" << entry.Object;
}

}  // namespace pelmora

namespace pelmora::test {
namespace {

// The armoured line of the bytes, as the handheld field software sends and expects it.
std::string Armoured(const std::string& bytes)
{
    return Pack6(bytes) + "\r\n";
}

// A listing row, with JobName, JobObject and FileBytes left at their defaults. `succeeds` defaults
// to true, so only the rows that expect a failure pass false.
TJobTranscript Listing(std::string name, int protocol, int subOption, TJobCall call, std::vector<TPeerStep> steps,
                       TJobList list, bool succeeds = true)
{
    TJobTranscript row;
    row.Name = std::move(name);
    row.Protocol = protocol;
    row.SubOption = subOption;
    row.Call = call;
    row.Steps = std::move(steps);
    row.List = std::move(list);
    row.Succeeds = succeeds;
    return row;
}

// A deletion row. Protocol 1 rows always use sub-option 2 and every other protocol uses 1. List
// stays empty, so ExpectJobOutcome requires the call to leave the caller's list equal to an empty
// list.
TJobTranscript Deletion(std::string name, int protocol, std::string jobName, int jobObject, bool answerYes,
                        std::vector<TPeerStep> steps, bool succeeds, std::string question,
                        std::string message = {})
{
    TJobTranscript row;
    row.Name = std::move(name);
    row.Protocol = protocol;
    row.SubOption = protocol == 1 ? 2 : 1;
    row.Call = TJobCall::Delete;
    row.JobName = std::move(jobName);
    row.JobObject = jobObject;
    row.AnswerYes = answerYes;
    row.Steps = std::move(steps);
    row.Succeeds = succeeds;
    row.Question = std::move(question);
    row.Message = std::move(message);
    return row;
}

// An upload row, always on protocol 46 with sub-option 0. FileBytes holds the job file the test
// writes out and passes to RunJobCall as `sendFile`.
TJobTranscript Sending(std::string name, std::string jobName, std::string fileBytes, std::vector<TPeerStep> steps,
                       bool succeeds = true, std::string message = {})
{
    TJobTranscript row;
    row.Name = std::move(name);
    row.Protocol = 46;
    row.Call = TJobCall::Send;
    row.JobName = std::move(jobName);
    row.FileBytes = std::move(fileBytes);
    row.Steps = std::move(steps);
    row.Succeeds = succeeds;
    row.Message = std::move(message);
    return row;
}

// Deterministic filler bytes. Since 7 and 256 share no factor, i * 7 % 256 takes all 256 byte
// values once over the first 256 indices before repeating.
std::string Bytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(i * 7 % 256);
    return bytes;
}

std::vector<TJobTranscript> MakeTranscripts()
{
    // 300 bytes, so the protocol 46 upload row expects one armoured line of 256 bytes and a second
    // of 300 - 256 = 44 bytes, each acknowledged with "?".
    const std::string big = Bytes(300);
    // In each step the first string is what the engine must write and the second is what the peer
    // answers; an empty answer is silence. For example, on protocol 46 "DUE**t**8" lists as "DUE
    // ** (t)" with object 8, "X**t**12a" gives object 0, and a two-part "MEZZO**resto" keeps only
    // "MEZZO". On protocol 10, "alfa,3,x" becomes "ALFA" in slot 3, and the nameless ",4,"
    // survives only under ListAll. A deletion of " ALFA (Job) " writes "KM=ALFA".
    return {
        // Protocol 1 family: "OMC" lists the jobs, "OIC" the areas; sub-options 0 and 1 end at "-9" and
        // acknowledge each entry with "#", the others end at ">".
        Listing("P1_Sub1_JobsThenAreasAcknowledged", 1, 1, TJobCall::ListJobsAndAreas,
                {{"OMC\r\n", "JOB=ALFA\r\n"}, {"#\r\n", "-9\r\n"}, {"OIC\r\n", "AREA=P1\r\n"}, {"#\r\n", "-9\r\n"}},
                {{"ALFA (Job)", 0}, {"P1 (Area)", 0}}),
        Listing("P1_Sub2_AreasOnlyUpToGreaterThan", 1, 2, TJobCall::ListAreas,
                {{"OIC\r\n", "A1\r\nA=B=C\r\n>"}}, {{"A1 (Area)", 0}, {"B=C (Area)", 0}}),
        Listing("P1_Sub2_EntriesEndedByLfAlone", 1, 2, TJobCall::ListAreas, {{"OIC\r\n", "A1\nA2\n\r>"}},
                {{"A1 (Area)", 0}, {"A2 (Area)", 0}}),
        Listing("P7_OtherCodesListLikeProtocol1", 7, 0, TJobCall::ListAreas,
                {{"OIC\r\n", "Z\r\n"}, {"#\r\n", "-9"}}, {{"Z (Area)", 0}}),
        Listing("P1_Sub2_SilentMidListKeepsWhatCame", 1, 2, TJobCall::ListJobsAndAreas,
                {{"OMC\r\n", "J1\r\nJ2"}}, {{"J1 (Job)", 0}}, false),
        // Protocol 10: the slots, "?" for every line.
        Listing("P10_UsedSlotsOnly", 10, 1, TJobCall::ListJobsAndAreas,
                {{"c\r\n", "\r\n"},
                 {"JOB/CONF/LIST\r\n", "alfa,3,x\r\n"},
                 {"?\r\n", ",4,\r\n"},
                 {"?\r\n", "ONE\r\n"},
                 {"?\r\n", "\r\n"},
                 {"?\r\n", "B,x,\r\n"},
                 {"?\r\n", kSub}},
                {{"ALFA", 3}}),
        Listing("P10_ListAllKeepsEmptySlots", 10, 1, TJobCall::ListAll,
                {{"c\r\n", "\r\n"}, {"JOB/CONF/LIST\r\n", "alfa,3,x\r\n"}, {"?\r\n", ",4,\r\n"}, {"?\r\n", kSub}},
                {{"ALFA", 3}, {"", 4}}),
        Listing("P10_LastSlotBeforeSub", 10, 1, TJobCall::ListJobsAndAreas,
                {{"c\r\n", "\r\n"}, {"JOB/CONF/LIST\r\n", "alfa,3,x\r\n"}, {"?\r\n", "beta,4,y" + kSub}},
                {{"ALFA", 3}, {"BETA", 4}}),
        Listing("P10_SilentAfterTheList", 10, 1, TJobCall::ListJobsAndAreas,
                {{"c\r\n", "\r\n"}, {"JOB/CONF/LIST\r\n", "alfa,3,x\r\n"}, {"?\r\n", ""}}, {{"ALFA", 3}}, false),
        // Protocol 46: wake word, job list to SUB, "?" for every entry.
        Listing("P46_ListWithSizesAndTexts", 46, 0, TJobCall::ListJobsAndAreas,
                {{"KORVAIN\r\n", "OK\r\n"},
                 {"JOBS.LIST\r\n", "RILIEVO**12/05/2006**20480\r\n"},
                 {"?\r\n", "SOLO\r\n"},
                 {"?\r\n", "MEZZO**resto\r\n"},
                 {"?\r\n", "X**t**12a\r\n\r\n" + kSub},
                 {"?\r\n", ""}},
                {{"RILIEVO ** (12/05/2006)", 20480}, {"SOLO", 0}, {"MEZZO", 0}, {"X ** (t)", 0}}),
        Listing("P46_LastEntryBeforeSub", 46, 0, TJobCall::ListJobsAndAreas,
                {{"KORVAIN\r\n", "OK\r\n"}, {"JOBS.LIST\r\n", "UNO\r\n"}, {"?\r\n", "DUE**t**8" + kSub}},
                {{"UNO", 0}, {"DUE ** (t)", 8}}),
        Listing("P46_SilentAfterWakeWord", 46, 0, TJobCall::ListJobsAndAreas, {{"KORVAIN\r\n", ""}}, {}, false),
        // Deletion on the recorders of protocol 1: asked first, then "KM=" or "KI="; no answer is awaited.
        Deletion("P1_DeleteJobAnsweredYes", 1, " ALFA (Job) ", 0, true, {{"KM=ALFA\r\n", "OK\r\n"}}, true,
                 "T21-26 T21-25 ALFA"),
        Deletion("P1_DeleteAreaAnsweredYes", 1, "P1 (Area)", 0, true, {{"KI=P1\r\n", "\r\n"}}, true, "T21-26 T21-24 P1"),
        Deletion("P1_DeleteAnsweredNoSendsNothing", 1, "ALFA (Job)", 0, false, {}, false, "T21-26 T21-25 ALFA"),
        Deletion("P1_TypedNameIsNeitherAskedNorSent", 1, "ALFA", 0, true, {}, false, ""),
        Deletion("P1_SlashInNameRefused", 1, "A/B (Job)", 0, true, {}, false, "", "non ammessi"),
        Deletion("P1_SilentRecorderStillDeletes", 1, "ALFA (Job)", 0, true, {{"KM=ALFA\r\n", ""}}, true,
                 "T21-26 T21-25 ALFA"),
        // Protocols 9 and 10: by slot, 1 to 16.
        Deletion("P10_EraseSlot", 10, "ALFA", 3, true, {{"c\r\n", "\r\n"}, {"JOB/ERASE/3\r\n", "\r\n"}}, true, ""),
        Deletion("P9_SlotZeroErasesNothing", 9, "ALFA", 0, true, {}, false, ""),
        Deletion("P10_Slot17ErasesNothing", 10, "ALFA", 17, true, {}, false, ""),
        Deletion("P10_NoReplyIsAFailure", 10, "ALFA", 3, true, {{"c\r\n", "\r\n"}, {"JOB/ERASE/3\r\n", ""}}, false,
                 "", "non ha risposto"),
        // Protocol 46 upload: request, name and size, 256 bytes a line, each acknowledged, then SUB.
        Sending("P46_SendTwoLines", "RILIEVO ** (12/05/2006)", big,
                {{"JOBS.SND\r\n", "?\r\n"},
                 {"RILIEVO**300\r\n", "?\r\n"},
                 {Armoured(big.substr(0, 256)), "?\r\n"},
                 {Armoured(big.substr(256)), "?\r\n"},
                 {"\x1a\r\n", ""}}),
        Sending("P46_SendRefusedRequest", "R", "abc", {{"JOBS.SND\r\n", "NO\r\n"}}, false, "invece di"),
        Sending("P46_SendWrongReplyToALine", "R", "abc",
                {{"JOBS.SND\r\n", "?\r\n"}, {"R**3\r\n", "?\r\n"}, {Armoured("abc"), "ERR\r\n"}}, false, "invece di"),
        Sending("P46_SendSilentHandheld", "R", "abc", {{"JOBS.SND\r\n", ""}}, false, "T21-16"),
        Sending("P46_SendEmptyFileRefused", "R", "", {}, false, "vuoto"),
        Sending("P46_SendNameWithControlByteRefused", "A\x01" "B", "abc", {}, false, "non è valido"),
    };
}

}  // namespace

// A row prints as its name alone, so a failing parameterised test shows which transcript failed
// instead of dumping its bytes.
void PrintTo(const TJobTranscript& row, std::ostream* os)
{
    *os << row.Name;
}

bool RunJobCall(TzrReg& reg, const TRecorderRec& recorder, const TJobTranscript& row, const QString& sendFile,
                TJobList& list)
{
    // The second ListJobs argument is true only for ListJobsAndAreas, and the fourth is true only
    // for ListAll. Delete passes the row's name and slot unchanged, and Send passes the file path
    // together with the row's job name.
    switch (row.Call) {
    case TJobCall::ListJobsAndAreas: return reg.ListJobs(recorder, true, list, false);
    case TJobCall::ListAreas: return reg.ListJobs(recorder, false, list, false);
    case TJobCall::ListAll: return reg.ListJobs(recorder, false, list, true);
    case TJobCall::Delete: return reg.DeleteJob(recorder, row.JobName, row.JobObject);
    case TJobCall::Send: return reg.SendHandheldJob(recorder, sendFile, row.JobName);
    }
    // Reached only by a TJobCall value outside the enumerators; such a call counts as a failure.
    return false;
}

void ExpectJobOutcome(const TJobTranscript& row, bool succeeded, const TJobList& list,
                      const TRecordingNotifier& notices, const TScriptedQuestion& questions)
{
    EXPECT_EQ(succeeded, row.Succeeds);
    // The row's List is empty for deletion and upload rows, so those calls must also return no
    // entries.
    EXPECT_EQ(list, row.List);
    if (row.Message.empty()) {
        // gtest streams the message only when the expectation fails, so front() is read only when
        // at least one notice exists.
        EXPECT_TRUE(notices.Notices().empty()) << notices.Notices().front().text.toStdString();
    } else {
        // The row's Message only has to occur inside some notice, so a row can name a short
        // fragment of a longer Italian text.
        EXPECT_TRUE(notices.AnyContains(QString::fromStdString(row.Message))) << row.Message;
    }
    if (row.Question.empty()) {
        EXPECT_TRUE(questions.Questions().empty()) << "nothing is asked";
    } else {
        // ASSERT ends this function unless exactly one question was asked, which keeps the front()
        // calls below on a present element.
        ASSERT_EQ(questions.Questions().size(), 1u);
        // Every delete confirmation is expected under the same caption; the row's Question must
        // then occur within the question text.
        EXPECT_EQ(questions.Questions().front().Caption, QStringLiteral("T21-23"));
        EXPECT_TRUE(questions.Questions().front().Text.contains(QString::fromStdString(row.Question)))
            << questions.Questions().front().Text.toStdString();
    }
}

const std::vector<TJobTranscript>& JobTranscripts()
{
    // Built once on first use and shared by every test and both line fixtures. Since C++11 this
    // initialisation is thread-safe.
    static const std::vector<TJobTranscript> rows = MakeTranscripts();
    return rows;
}

}  // namespace pelmora::test
