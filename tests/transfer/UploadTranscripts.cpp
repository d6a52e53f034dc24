/*
 * Builds the table of upload transcripts that the parameterised upload tests run. Each row gives a
 * protocol code and sub-option, the job, the file bytes, the bytes the instrument sends unasked,
 * the ordered write/reply steps, whether the upload succeeds, and the texts the notices must
 * contain. MakeTranscripts assembles the hand-written rows and then appends the paced-line and
 * unsupported codes. UploadTranscripts caches the result once. Step lists are composed with Join,
 * Times, BlockSteps and SlotListing, while XorDigits and DataBlock recompute block checks here
 * rather than through engine code. ExpectUploadOutcome checks a row's result and notices.
 */
#include "UploadTranscripts.h"
#include "LineBytes.h"

#include "model/ZRUtils.h"

#include <cstdio>

namespace pelmora::test {
namespace {

const std::string kTwoLines = "L1\r\nL2\r\n";
// Each line is written with no reply, for dialogues that do not wait between lines.
const std::vector<TPeerStep> kTwoLinesSent = {{"L1\r\n", ""}, {"L2\r\n", ""}};
// Text 19 of group 21. ExpectUploadOutcome requires it to appear exactly when a row lists it.
const std::string kInterrupted = "T21-19";

TUploadJob Job(std::string name, int value = 0)
{
    TUploadJob job;
    job.JobName = std::move(name);
    job.Value = value;
    return job;
}

// `first` is taken by value, so callers can chain Join(Join(a, b), c) without changing their
// inputs.
std::vector<TPeerStep> Join(std::vector<TPeerStep> first, const std::vector<TPeerStep>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::vector<TPeerStep> Times(int count, const TPeerStep& step)
{
    // Identical steps, for example eleven equal resends for the bounded-resend row.
    return std::vector<TPeerStep>(static_cast<std::size_t>(count), step);
}

// The three-digit XOR of the first 129 bytes, worked out here on its own.
std::string XorDigits(const std::string& text)
{
    // XOR over at most the first 129 bytes; later bytes are ignored. For example, "A" (65) gives
    // "065".
    unsigned check = 0;
    for (std::size_t i = 0; i < text.size() && i < 129; ++i)
        check ^= static_cast<unsigned char>(text[i]);
    char digits[4];
    // A byte XOR never exceeds 255, so three digits plus the terminator always fit in `digits`.
    std::snprintf(digits, sizeof digits, "%03u", check);
    return digits;
}

std::string Framed(const std::string& block)
{
    return kStx + block + kEtx + kCrLf;
}

std::string DataBlock(const std::string& data, int number)
{
    // The decimal block number follows the data and is covered by the check. Block 0 is 128 data
    // bytes plus "0", exactly 129 bytes, the XorDigits limit.
    const std::string numbered = data + std::to_string(number);
    return Framed(numbered + XorDigits(numbered));
}

// 300 characters on one line: three blocks, the last of 44 characters and 84 blanks.
const std::string kLongLine = [] {
    std::string line;
    for (int i = 0; i < 300; ++i)
        line += static_cast<char>('A' + i % 26);
    return line;
}();

std::vector<std::string> LongLineBlocks()
{
    // The slices cover characters 0–127, 128–255 and 256–299. The last slice has 44 characters and
    // is padded with 84 blanks to a full 128.
    return {DataBlock(kLongLine.substr(0, 128), 0), DataBlock(kLongLine.substr(128, 128), 1),
            DataBlock(kLongLine.substr(256) + std::string(84, ' '), 2)};
}

// The first header is framed without a check, while the second gets XorDigits of its text
// appended.
const std::string kFirstHeader = Framed("F00F000");
const std::string kSecondHeader = [] {
    const std::string text = "TOPCON    +00001.000000100000-000001S";
    return Framed(text + XorDigits(text));
}();
const std::string kEndBlock = Framed(kEot);

// Protocols 28-31 with the long line; `reply` answers every block (28 and 31 read one byte per block).
std::vector<TPeerStep> BlockSteps(const std::string& reply)
{
    // Every write gets the same reply: two headers, three data blocks and the end block, six steps
    // in all.
    std::vector<TPeerStep> steps{{kFirstHeader, reply}, {kSecondHeader, reply}};
    for (const std::string& block : LongLineBlocks())
        steps.push_back({block, reply});
    steps.push_back({kEndBlock, reply});
    return steps;
}

// Protocol 10's listing of its job slots, empty ones included.
std::vector<TPeerStep> SlotListing(const std::vector<std::string>& lines)
{
    // Starts with "c" answered by a blank line, then the list command. Each listing line answers
    // one request, and later requests are "?". kSub ends the listing. With three lines the steps
    // are c, the list command, "?", "?" and "?" answered by kSub.
    std::vector<TPeerStep> steps{{"c\r\n", "\r\n"}};
    std::string written = "JOB/CONF/LIST\r\n";
    for (const std::string& line : lines) {
        steps.push_back({written, line + kCrLf});
        written = "?\r\n";
    }
    steps.push_back({written, kSub});
    return steps;
}

// Slot 2 is the first empty slot (",2,") in the listing of the new-job row.
const std::vector<TPeerStep> kJobSetUpInSlot2 = {{"JOB/SET/RILIEVO/2\r\n", "\r\n"},
                                                 {"c\r\n", "\r\n"},
                                                 {"FORM/SET/0\r\n", "\r\n"},
                                                 {"c\r\n", "\r\n"},
                                                 {"JOB/SND/COORDS/2\r\n", "\r\n"}};
// Each line is answered by "?", then a closing line gets no reply.
const std::vector<TPeerStep> kTwoLinesQuestioned = {{"L1\r\n", "?\r\n"}, {"L2\r\n", "?\r\n"}, {"\x1a\r\n", ""}};

// Every code that sends paced lines and SUB, and 27, which ends with EOT.
void AddPacedLineCodes(std::vector<TUploadTranscript>& rows)
{
    // Names follow the pattern "P<code>_LinesThenSub". Each row writes the two lines and then
    // kSub, with no replies.
    for (const int protocol : {3, 21, 24, 25, 26, 33, 34, 35, 40, 41})
        rows.push_back({"P" + std::to_string(protocol) + "_LinesThenSub", protocol, 0, {}, kTwoLines, "",
                        Join(kTwoLinesSent, {{kSub, ""}})});
    rows.push_back({"P27_LinesThenEot", 27, 0, {}, kTwoLines, "", Join(kTwoLinesSent, {{"\x04\r\n", ""}})});
}

// Codes without an upload dialogue: a warning, nothing sent, no interruption.
void AddUnsupportedCodes(std::vector<TUploadTranscript>& rows)
{
    // Empty steps and Succeeds false. Because kInterrupted is not listed, ExpectUploadOutcome also
    // requires that it is never shown.
    for (const int protocol : {0, 2, 7, 11, 13, 16, 20, 22, 23, 36, 39, 42, 43})
        rows.push_back({"P" + std::to_string(protocol) + "_NotForUpload", protocol, 0, {}, kTwoLines, "", {}, false,
                        {"T21-18"}});
}

std::vector<TUploadTranscript> MakeTranscripts()
{
    const std::string fiveLines = "1\r\n2\r\n3\r\n4\r\n5\r\n";
    // The empty group is five bare line ends, and only the fifth is answered with kEnq, which
    // moves protocol 6 on to the file.
    const std::vector<TPeerStep> emptyGroupAnswered = Join(Times(4, {"\r\n", ""}), {{"\r\n", kEnq}});
    // The P6 long-line row builds its expected write with an explicit length of 16, so the
    // embedded NUL after 13 letters is kept rather than ending the literal.
    std::vector<TUploadTranscript> rows{
        // Protocol 1: announced job or area, "*" from the recorder, the lines, the end mark.
        {"P1_Sub2_NameWithoutKindIsAnArea", 1, 2, Job(" P7 "), kTwoLines, "",
         Join({{"LI=P7\r\n", "x\r\n*"}}, Join(kTwoLinesSent, {{">", ""}}))},
        {"P1_Sub3_JobAnnounced", 1, 3, Job("P7 (Job)"), kTwoLines, "",
         Join({{"LM=P7\r\n", "*"}}, Join(kTwoLinesSent, {{">", ""}}))},
        {"P1_Sub1_AreaSuffixCut", 1, 1, Job("A 2 (Area)"), kTwoLines, "",
         Join({{"LI=A 2\r\n", "*"}}, Join(kTwoLinesSent, {{"-9", ""}}))},
        {"P1_Sub0_NothingAnnouncedNothingSentBeforeTheStar", 1, 0, {}, kTwoLines, "ab*",
         Join(kTwoLinesSent, {{"-9", ""}})},
        {"P1_Sub2_SlashInNameRefused", 1, 2, Job("A/B"), kTwoLines, "", {}, false, {"non ammessi", kInterrupted}},
        {"P1_Sub2_SilentRecorder", 1, 2, Job("P7"), kTwoLines, "", {{"LI=P7\r\n", ""}}, false, {kInterrupted}},
        // Protocol 4: set-up commands, each line followed by "P".
        {"P4_SetUpThenEveryLineWithP", 4, 0, {}, kTwoLines, "",
         {{"N\r\n", "OK\r\n"},
          {"GDIAOCOO\r\n", "1\r\n"},
          {"GBLMOP\r\n", "\r\n"},
          {"L1\r\n", ""},
          {"P\r\n", "\r\n"},
          {"L2\r\n", ""},
          {"P\r\n", "\r\n"}}},
        {"P4_RefusedSetUpIsAFailure", 4, 0, {}, kTwoLines, "", {{"N\r\n", "\r\n"}, {"GDIAOCOO\r\n", "@E110\r\n"}}, false,
         {"@E110", kInterrupted}},
        {"P4_SilentInstrument", 4, 0, {}, kTwoLines, "", {{"N\r\n", ""}}, false, {kInterrupted}},
        // Protocol 5: the job number and every line until ACK, then ETX; "@" is the instrument's error.
        {"P5_JobZeroIsJobOneAndEveryTextIsSentUntilAck", 5, 0, Job("", 0), kTwoLines, "",
         {{"RCV1\r\n", kNak + kCrLf},
          {"RCV1\r\n", kAck + kCrLf},
          {"L1\r\n", "?\r\n"},
          {"L1\r\n", kAck + kCrLf},
          {"L2\r\n", kAck + kCrLf},
          {"\x03\r\n", "\r\n"}}},
        {"P5_JobNumberKept", 5, 0, Job("", 14), "L1\r\n", "",
         {{"RCV14\r\n", kAck + kCrLf}, {"L1\r\n", kAck + kCrLf}, {"\x03\r\n", "\r\n"}}},
        {"P5_ErrorMarkStops", 5, 0, Job("", 3), kTwoLines, "", {{"RCV3\r\n", kAck + kCrLf}, {"L1\r\n", "x@E123\r\n"}},
         false, {"T21-13 @E123", kInterrupted}},
        {"P5_SilentAfterTheJobNumber", 5, 0, {}, kTwoLines, "", {{"RCV1\r\n", ""}}, false, {kInterrupted}},
        {"P5_ResendsAreBounded", 5, 0, {}, kTwoLines, "", Times(11, {"RCV1\r\n", "no\r\n"}), false,
         {"11 volte", kInterrupted}},
        // Protocol 6: groups of five lines, each group asked for with ENQ.
        {"P6_EmptyGroupUntilTheFirstEnqThenTheFileThenEot", 6, 0, {}, fiveLines, "",
         Join(emptyGroupAnswered,
              {{"1\r\n", ""}, {"2\r\n", ""}, {"3\r\n", ""}, {"4\r\n", ""}, {"5\r\n", kEnq}, {"\x04\r\n", ""}})},
        {"P6_LongFirstLineCutWithNul", 6, 0, {}, "ABCDEFGHIJKLMNO\r\nB\r\nC\r\nD\r\nE\r\n", "",
         Join(emptyGroupAnswered, {{std::string("ABCDEFGHIJKLM\0\r\n", 16), ""},
                                   {"B\r\n", ""},
                                   {"C\r\n", ""},
                                   {"D\r\n", ""},
                                   {"E\r\n", kEnq},
                                   {"\x04\r\n", ""}})},
        {"P6_IncompleteLastGroupIsTold", 6, 0, {}, "1\r\n2\r\n3\r\n", "", emptyGroupAnswered, false,
         {"cinque righe", kInterrupted}},
        {"P6_Sub1NotForUpload", 6, 1, {}, fiveLines, "", {}, false, {"T21-18"}},
        // Protocol 8: every line until "?", then the end line.
        {"P8_EveryLineUntilQuestionMarkThenEndLine", 8, 0, {}, kTwoLines, "",
         {{"L1\r\n", "x\r\n"}, {"L1\r\n", "?\r\n"}, {"L2\r\n", "?\r\n"}, {"! ----+         \r\n", ""}}},
        {"P8_SilentInstrument", 8, 0, {}, kTwoLines, "", {{"L1\r\n", ""}}, false, {kInterrupted}},
        // Protocols 9 and 10: the coordinate memory, or a new job in the first free slot.
        {"P9_Sub0_CoordinateMemory", 9, 0, {}, kTwoLines, "",
         Join({{"SND/COORDS\r\n", "\r\n"}}, kTwoLinesQuestioned)},
        {"P9_Sub0_SilentInstrument", 9, 0, {}, kTwoLines, "", {{"SND/COORDS\r\n", ""}}, false,
         {kInterrupted, "T21-19\nLo strumento non ha risposto entro"}},
        {"P10_Sub4_CoordinateMemory", 10, 4, {}, kTwoLines, "",
         Join({{"SND/COORDS\r\n", "\r\n"}}, kTwoLinesQuestioned)},
        {"P10_Sub1_NewJobInTheFirstFreeSlot", 10, 1, Job("rilievo"), kTwoLines, "",
         Join(Join(SlotListing({"ALFA,1,x", ",2,", ",3,"}), kJobSetUpInSlot2), kTwoLinesQuestioned)},
        {"P10_Sub2_NoFreeSlot", 10, 2, Job("RILIEVO"), kTwoLines, "", SlotListing({"ALFA,1,x"}), false,
         {"T21-30", kInterrupted}},
        {"P10_Sub3_NameAlreadyThere", 10, 3, Job("Alfa"), kTwoLines, "", SlotListing({"ALFA,1,x", ",2,"}), false,
         {"T21-32", kInterrupted}},
        {"P10_Sub1_SlashInNameRefused", 10, 1, Job("A/B"), kTwoLines, "", SlotListing({",2,"}), false,
         {"non ammessi", kInterrupted}},
        {"P10_Sub1_SilentInstrumentGivesNoList", 10, 1, Job("RILIEVO"), kTwoLines, "", {{"c\r\n", ""}}, false,
         {kInterrupted}},
        // Protocol 9 has no job list to set a job up in: those sub-options cannot upload, and say so at once.
        {"P9_Sub1_CannotSetUpAJob", 9, 1, Job("RILIEVO"), kTwoLines, "", {}, false, {"T21-18"}},
        {"P9_Sub2_CannotSetUpAJob", 9, 2, {}, kTwoLines, "", {}, false, {"T21-18"}},
        {"P9_Sub3_CannotSetUpAJob", 9, 3, {}, kTwoLines, "", {}, false, {"T21-18"}},
        {"P9_Sub4_CoordinateMemory", 9, 4, {}, kTwoLines, "", Join({{"SND/COORDS\r\n", "\r\n"}}, kTwoLinesQuestioned)},
        // Protocols 14 and 15: a check character after each line, a byte read between the lines.
        {"P14_CheckCharacterPlus12", 14, 0, {}, "ABC\r\nDE\r\nF\r\n", "",
         {{"ABC,>,\r\n", ""}, {"DE,A,\r\n", "x"}, {"F,>,\r\n", ""}}},
        {"P15_CheckCharacterPlus32", 15, 0, {}, "ABC\r\nDE\r\nF\r\n", "",
         {{"ABC,R,\r\n", ""}, {"DE,U,\r\n", "x"}, {"F,R,\r\n", ""}}},
        {"P14_SilentBetweenLines", 14, 0, {}, "ABC\r\nDE\r\nF\r\n", "", {{"ABC,>,\r\n", ""}, {"DE,A,\r\n", ""}},
         false, {kInterrupted}},
        // Protocols 28-31: headers, numbered blocks with their checks, the end block.
        {"P28_BlocksEachAcknowledged", 28, 0, {}, kLongLine + kCrLf, "", BlockSteps(kAck)},
        {"P30_BlocksWithoutAnswers", 30, 0, {}, kLongLine + kCrLf, "", BlockSteps("")},
        {"P31_RefusedBlockSentAgain", 31, 0, {}, kLongLine + kCrLf, "",
         Join({{kFirstHeader, kNak}}, BlockSteps(kAck))},
        {"P29_TwoBytesBeforeEachDataBlock", 29, 0, {}, kLongLine.substr(0, 100) + kCrLf + kLongLine.substr(100) + kCrLf,
         "",
         {{kFirstHeader, ""},
          {kSecondHeader, "ab"},
          {LongLineBlocks()[0], "cd"},
          {LongLineBlocks()[1], "ef"},
          {LongLineBlocks()[2], ""},
          {kEndBlock, ""}}},
        {"P29_SilentInstrument", 29, 0, {}, kLongLine + kCrLf, "", {{kFirstHeader, ""}, {kSecondHeader, ""}}, false,
         {kInterrupted}},
        {"P31_SilentInstrument", 31, 0, {}, kLongLine + kCrLf, "", {{kFirstHeader, ""}}, false, {kInterrupted}},
        {"P28_SilentInstrument", 28, 0, {}, kLongLine + kCrLf, "", {{kFirstHeader, ""}}, false, {kInterrupted}},
        // Protocol 46: the handheld field software takes the job file as armoured lines.
        {"P46_JobNameFromTheListEntry", 46, 0, Job("RILIEVO.kdl ** (12/05/2006)"), "abc", "",
         {{"JOBS.SND\r\n", "?\r\n"},
          {"RILIEVO.kdl**3\r\n", "?\r\n"},
          {Pack6("abc") + kCrLf, "?\r\n"},
          {"\x1a\r\n", ""}}},
        {"P46_RefusedJobIsAFailure", 46, 0, Job("RILIEVO.kdl"), "abc", "",
         {{"JOBS.SND\r\n", "?\r\n"}, {"RILIEVO.kdl**3\r\n", "NO\r\n"}}, false, {"invece di", "T21-16"}},
        {"P46_SilentHandheld", 46, 0, Job("RILIEVO.kdl"), "abc", "", {{"JOBS.SND\r\n", ""}}, false, {"T21-16"}},
        // A job name with a line break never reaches a line.
        {"P46_LineBreakInNameRefused", 46, 0, Job("A\r\nJOBS.RCV"), "abc", "", {}, false, {"a capo"}},
        {"P1_LineBreakInNameRefused", 1, 2, Job("A\nB"), kTwoLines, "", {}, false, {"a capo"}},
    };
    // Appended after the hand-written rows, so those keep their position in the parameter list.
    AddPacedLineCodes(rows);
    AddUnsupportedCodes(rows);
    return rows;
}

}  // namespace

// Makes gtest print a parameter by its row name instead of its bytes.
void PrintTo(const TUploadTranscript& row, std::ostream* os)
{
    *os << row.Name;
}

void ExpectUploadOutcome(const TUploadTranscript& row, bool succeeded, const TRecordingNotifier& notices)
{
    EXPECT_EQ(succeeded, row.Succeeds);
    if (row.Succeeds) {
        // The streamed message is evaluated only when the expectation fails, that is when notices
        // exist, so front() is valid there.
        EXPECT_TRUE(notices.Notices().empty()) << notices.Notices().front().text.toStdString();
        return;
    }
    bool interruptionExpected = false;
    // Each listed message need only be a substring of some notice, and the notices are not checked
    // for order.
    for (const std::string& message : row.Messages) {
        EXPECT_TRUE(notices.AnyContains(QString::fromStdString(message))) << message;
        interruptionExpected = interruptionExpected || message == kInterrupted;
    }
    // Rows that fail without listing kInterrupted, such as the unsupported codes, therefore assert
    // its absence.
    EXPECT_EQ(notices.AnyContains(QString::fromStdString(kInterrupted)), interruptionExpected)
        << "text 19: upload interrupted";
}

const std::vector<TUploadTranscript>& UploadTranscripts()
{
    // Built once on first call, so the suite instantiation and every test instance share the same
    // rows.
    static const std::vector<TUploadTranscript> rows = MakeTranscripts();
    return rows;
}

}  // namespace pelmora::test
