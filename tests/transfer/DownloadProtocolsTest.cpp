// Each protocol against an instrument scripted from its description: what the engine must write, what
// the instrument answers, and the file that must result, byte for byte.

#include "TransferFixture.h"

#include <QFile>

namespace pelmora::test {
namespace {

const std::string kCrLf = "\r\n";
const std::string kStx = "\x02";
const std::string kEtx = "\x03";
const std::string kEot = "\x04";
const std::string kEnq = "\x05";
const std::string kAck = "\x06";
const std::string kNak = "\x15";
const std::string kSub = "\x1a";
const std::string kAckLine = kAck + kCrLf;
const std::string kNakLine = kNak + kCrLf;

const std::string kLine16 = "0123456789ABCDEF";
const std::string kOther16 = "FEDCBA9876543210";
const std::string kEnd16 = "! ----+----1----";

// A framed block of 128 equal characters (their XOR is 0), so the check is the code of the digit.
std::string Block(char fill, int number)
{
    const std::string checks[] = {"048", "049", "050", "051", "052", "053", "054", "055", "056", "057"};
    return kStx + Repeat(fill, 128) + std::to_string(number) + checks[number] + kEtx + kCrLf;
}

std::vector<TPeerStep> Times(int count, const TPeerStep& step)
{
    return std::vector<TPeerStep>(static_cast<std::size_t>(count), step);
}

std::vector<TPeerStep> Join(std::vector<TPeerStep> first, const std::vector<TPeerStep>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct TTranscript
{
    TTranscript(const char* name, int protocol, int subOption, TDownloadJob job, std::string unasked,
                std::vector<TPeerStep> steps, std::string file, bool succeeds = true, std::string message = {},
                int formatId = kPlainFormat)
        : Name(name), Protocol(protocol), SubOption(subOption), Job(std::move(job)), Unasked(std::move(unasked)),
          Steps(std::move(steps)), File(std::move(file)), Succeeds(succeeds), Message(std::move(message)),
          FormatId(formatId)
    {
    }

    const char* Name;
    int Protocol;
    int SubOption;
    TDownloadJob Job;        // without the file name
    std::string Unasked;     // what the instrument sends before anything is written
    std::vector<TPeerStep> Steps;
    std::string File;        // the target file afterwards
    bool Succeeds;
    std::string Message;     // a notice that must have been shown (part of its text)
    int FormatId;
};

void PrintTo(const TTranscript& row, std::ostream* os)
{
    *os << row.Name;
}

TDownloadJob Numbers(int value1, int value2 = 0, int value3 = 0)
{
    TDownloadJob job;
    job.Value1 = value1;
    job.Value2 = value2;
    job.Value3 = value3;
    return job;
}

TDownloadJob Named(const char* name)
{
    TDownloadJob job;
    job.JobName = name;
    return job;
}

const TTranscript kTranscripts[] = {
    // Protocol 1: requests, "#" acknowledgements, end marks at the start of a line.
    {"P1_Sub0_AcknowledgedToMinus9", 1, 0, {}, "A\x01" "1\r\n",
     {{"#\r\n", "A2 -9\r\n"}, {"#\r\n", "-9 rest\r\n"}}, "A1\r\nA2 -9\r\n"},
    {"P1_Sub1_RequestsNumberEndsAtGreaterThanWithoutCr", 1, 1, Numbers(7), "",
     {{"OM=7\r\n", "L1\r\n"}, {"#\r\n", ">"}}, "L1\r\n"},
    {"P1_Sub1_NoNumberNoRequest", 1, 1, Numbers(0), "L1\r\n", {{"#\r\n", "-9"}}, "L1\r\n"},
    {"P1_Sub2_AreaRequestNoAcknowledgement", 1, 2, Named("P1 (Area)"), "",
     {{"OI=P1\r\n", "X\r\n-9\r\n>\r\n"}}, "X\r\n-9\r\n"},
    {"P1_Sub2_PlainNameIsAJob", 1, 2, Named("P1"), "", {{"OM=P1\r\n", "X\r\n>"}}, "X\r\n"},
    {"P1_Sub3_JobSuffixCutAndTrimmed", 1, 3, Named("  RIL 4 (Job) "), "", {{"OM=RIL 4\r\n", ">"}}, ""},
    {"P1_Sub2_SlashInJobNameRefused", 1, 2, Named("A/B"), "", {}, "", false, "non ammessi"},
    {"P1_Sub2_ControlCharacterInJobNameRefused", 1, 2, Named("A\x1b" "B"), "", {}, "", false, "non ammessi"},
    // Protocol 2: ENQ, ACK per line, lines start with a blank, "EOF" ends.
    {"P2_EnqAckToEof", 2, 0, {}, "",
     {{kEnq, "AB\x01" "C\r\n"}, {kAck, "xEOFx\r\n"}}, " ABC\r\n xEOFx\r\n"},
    // Protocol 4: letters for digits, length test, NAK and ACK, end line.
    {"P4_RangeLengthsAndEnd", 4, 0, Numbers(12, 0), "",
     {{"KEBCOGO\r\n", kLine16 + kCrLf},
      {kAckLine, "@T3456789012345\r\n"},
      {kAckLine, "XY3456789012345\r\n"},
      {kNakLine, kOther16 + kCrLf},
      {kAckLine, kEnd16 + kCrLf},
      {kAckLine, ""},
      {"O\r\n", ""}},
     kLine16 + kCrLf + "@T3456789012345\r\n" + kOther16 + kCrLf},
    {"P4_LineLimitIsTheSecondNumber", 4, 0, Numbers(1, 2), "",
     {{"KEBOGCO\r\n", kLine16 + kCrLf}, {kAckLine, kOther16 + kCrLf}, {kAckLine, ""}, {"O\r\n", ""}},
     kLine16 + kCrLf + kOther16 + kCrLf},
    {"P4_ResendsAreBounded", 4, 0, {}, "",
     Join({{"KEOGO\r\n", "BAD\r\n"}}, Times(10, {kNakLine, "BAD\r\n"})), "", false, "10 volte"},
    // Protocol 5: request, NAK resend, "@" errors, length test.
    {"P5_DefaultRequestResentOnNak", 5, 0, Numbers(20), "",
     {{"SND1\r\n", kNak},
      {"SND1\r\n", "\r\n" + kLine16 + kCrLf},
      {kAckLine, "short\r\n"},
      {kNakLine, "\r\n" + kOther16 + kCrLf},
      {kAckLine, kEnd16 + kCrLf},
      {kAckLine, ""},
      {kAckLine, ""}},
     kLine16 + kCrLf + kOther16 + kCrLf},
    {"P5_RangeRequestAnsweredWithError", 5, 0, Numbers(20, 5), "",
     {{"SND1,5,98303\r\n", "ERR@E123xyz\r\n"}}, "", false, "T21-13 @E123"},
    {"P5_ErrorMarkInData", 5, 0, Numbers(3, 0, 40), "",
     {{"SND3,1,40\r\n", "\r\n" + kLine16 + kCrLf}, {kAckLine, "12345@E045ABCDEF\r\n"}},
     kLine16 + kCrLf, false, "T21-14 @E045"},
    {"P5_RequestResendsAreBounded", 5, 0, Numbers(2), "",
     Times(11, {"SND2\r\n", kNak}), "", false, "11 volte"},
    // Protocol 6: ENQ CR LF per line, EOT line ends; sub-option 1 frames each line with a byte.
    {"P6_EnqPerLineToEot", 6, 0, {}, "",
     {{"\x05\r\n", "L1\x1d\r\n"}, {"\x05\r\n", kEot}}, "L1\x1d\r\n\x04\r\n"},
    {"P6_Sub1_FramedLines", 6, 1, {}, "",
     {{"\x05\r\n", "\x02" "L1\r\x03"}, {"\x05\r\n", "\x02\x04\x03"}}, "L1\r\n\x04\r\n"},
    // Protocol 8: two-part records, "?" per record.
    {"P8_FirstPartWithBlank", 8, 0, {}, "P1 line\r\nsecond part\r\n",
     {{"?\r\n", "P2\r\nxx\r\n"}, {"?\r\n", "! ----+\r\n"}, {"?\r\n", ""}}, "P1 line \r\nP2 \r\n"},
    // Protocol 27: lines to CR or EOT.
    {"P27_LinesToEot", 27, 0, {}, "A\r\nB\x04\x04", {}, "A\r\nB\x04\r\n\x04\r\n"},
    // Protocols 28-31: framed blocks.
    {"P28_BlocksAcknowledged", 28, 0, {}, "",
     Join({{"\x05\r\n", "xx" + Block('A', 0)}, {kAckLine, Block('B', 1)}, {kAckLine, "\x04\r\n"}},
          Times(11, {kAckLine, ""})),
     Repeat('A', 128) + kCrLf + Repeat('B', 128) + kCrLf + kCrLf},
    {"P29_NoHandshakeEotInBlock", 29, 0, {}, Block('C', 0) + kStx + "XY\x04" "\r\n", Times(10, {kAckLine, ""}),
     Repeat('C', 128) + kCrLf + "XY\x04\r\n"},
    {"P29_FirstBlockNumberedOne", 29, 0, {}, Block('A', 1), {}, "", false, "NumA error -0 - 1"},
    {"P31_CheckMismatch", 31, 0, {}, "",
     {{"\x05\r\n", kStx + Repeat('A', 128) + "0000" + kEtx + kCrLf}}, "", false, "BCC error -048 - 000"},
    // Protocol 41 with data-format type 45: ENQ, ACK per line, check character dropped, SUB ends.
    {"P41_EnqLines", 41, 0, {}, "",
     {{kEnq, "AB\x01" "C\r\n"}, {kAck, "XYZ!\r\n"}, {kAck, "Q" + kSub}}, "AB\x01\r\nXYZ\r\n", true, "",
     kEnqLineFormat},
    {"P41_EnqLinesEndingInSilenceFail", 41, 0, {}, "", {{kEnq, "AB\r\n"}, {kAck, ""}}, "A\r\n", false, "T21-16",
     kEnqLineFormat},
    {"P41_OtherFormatsArePlainLines", 41, 0, {}, "X\r\nFINE\r\n", {}, " X\r\n FINE\r\n"},
    // Plain line protocols.
    {"P3_EndWithBlanksAround", 3, 0, {}, "A\r\n  END  \r\nB\r\n", {}, " A\r\n   END  \r\n"},
    {"P3_EndOfDataIsNoEnd", 3, 0, {}, "END OF DATA\r\nx@@@@@y\r\n", {}, " END OF DATA\r\n x@@@@@y\r\n"},
    {"P7_SubEnds", 7, 0, {}, "A\r\nB\x1a", {}, " A\r\n B\r\n"},
    {"P21_EtxEndsAfterTheLine", 21, 0, {}, "A\x03" "B\r\nC\r\n", {}, " AB\r\n"},
    {"P3_EtxIsNoEnd", 3, 0, {}, "A\x03" "B\r\nEND\r\n", {}, " AB\r\n END\r\n"},
    {"P22_UsFirstSmallEEnds", 22, 0, {}, "", {{"\x1f", "x\r\ne\r\n"}}, " x\r\n e\r\n"},
    {"P42_Fine", 42, 0, {}, "E\r\nFINE\r\n", {}, " E\r\n FINE\r\n"},
};

class DownloadTranscriptTest : public TransferFixture, public ::testing::WithParamInterface<TTranscript>
{
};

TEST_P(DownloadTranscriptTest, WritesAndStoresWhatTheProtocolSays)
{
    const TTranscript& row = GetParam();
    mLink.PeerSends(row.Unasked);
    Converse(row.Steps);
    EXPECT_EQ(Download(row.Protocol, row.SubOption, row.Job, row.FormatId), row.Succeeds);
    EXPECT_EQ(::testing::PrintToString(mLink.Written()), ::testing::PrintToString(ExpectedWrites()));
    EXPECT_EQ(mStep, row.Steps.size()) << "every step was reached";
    EXPECT_EQ(::testing::PrintToString(TargetBytes()), ::testing::PrintToString(row.File));
    if (!row.Message.empty()) {
        EXPECT_TRUE(mNotices.AnyContains(QString::fromLatin1(row.Message))) << row.Message;
    }
    EXPECT_EQ(Shown(16), !row.Succeeds);
    if (row.Succeeds) {
        EXPECT_TRUE(mNotices.Notices().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, DownloadTranscriptTest, ::testing::ValuesIn(kTranscripts),
                         [](const ::testing::TestParamInfo<TTranscript>& info) { return std::string(info.param.Name); });

TEST_F(TransferFixture, BlockNumbersRunFromZeroToNineAndRoundAgain)
{
    std::string blocks;
    std::string file;
    for (int i = 0; i < 11; ++i) {
        blocks += Block(static_cast<char>('a' + i), i % 10);
        file += Repeat(static_cast<char>('a' + i), 128) + kCrLf;
    }
    mLink.PeerSends(blocks + kEot + kCrLf);
    Converse(Times(10, {kAckLine, ""}));
    EXPECT_TRUE(Download(29));
    EXPECT_EQ(TargetBytes(), file + kCrLf);
}

// Protocols 9 and 10: the record format is chosen on the instrument before the job is asked for.
class SlashCommandTest : public TransferFixture
{
protected:
    static TDownloadJob Slot(int jobObject)
    {
        TDownloadJob job;
        job.JobObject = jobObject;
        return job;
    }

    const std::vector<TPeerStep> mReset{{"a\r\n", "\r\n"}, {"c\r\n", "\r\n"}};
};

TEST_F(SlashCommandTest, JobOutsideTheSlotsIsRefused)
{
    Converse(Join(mReset, {{"FORM/CONF/LIST\r\n", "ORVALDE_700,1,2\r\n"}, {"?\r\n", kSub}}));
    EXPECT_FALSE(Download(9, 2, Slot(0)));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_TRUE(Shown(31));
    EXPECT_TRUE(Shown(16));
}

TEST_F(SlashCommandTest, FormatFoundOnTheInstrumentThenJobLinesAskedWithQuestionMarks)
{
    Converse(Join(mReset, {{"FORM/CONF/LIST\r\n", "LEI_WIN,x\r\n"},
                           {"?\r\n", "orvalde_800,y\r\n"},
                           {"?\r\n", kSub},
                           {"FORM/SET/1\r\n", "\r\n"},
                           {"JOB/RCV/OBSERV/3\r\n", "\r\n"},
                           {"?\r\n", "L1\r\n"},
                           {"?\r\n", "L2\r\n"},
                           {"?\r\n", "tail" + kSub}}));
    EXPECT_TRUE(Download(10, 1, Slot(3)));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_EQ(TargetBytes(), "L1\r\nL2\r\n");
    EXPECT_FALSE(mReg->FormatUploaded);
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(SlashCommandTest, ConfiguredFormatOfProtocol9)
{
    Converse(Join(mReset, {{"SET/177/0\r\n", "\r\n"},
                           {"CONF/FORM/2\r\n", "XYZ\r\n"},
                           {"CONF/FORM/3\r\n", " LEI_WIN \r\n"},
                           {"SET/136/1\r\n", "\r\n"},
                           {"SET/136/3\r\n", "\r\n"},
                           {"RCV/OBSERV\r\n", "\r\nL1\r\n"},
                           {"?\r\n", "L2\r\n"},
                           {"?\r\n", kSub}}));
    EXPECT_TRUE(Download(9, 0));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_EQ(TargetBytes(), "L1\r\nL2\r\n");
}

TEST_F(SlashCommandTest, MissingFormatIsSentIntoTheFreeSlotAndErasedWithTheEngine)
{
    mProgram.Write(QStringLiteral("LEI_WIN.frt"), "F1\r\nF2\r\n");
    Converse(Join(mReset, {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"},
                           {"?\r\n", ",\r\n"},
                           {"?\r\n", kSub},
                           {"FORM/SND/1\r\n", "\r\n"},
                           {"F1\r\n", "x\r\n"},
                           {"F1\r\n", "?\r\n"},
                           {"F2\r\n", "?\r\n"},
                           {"\x1a\r\n", "\r\n"},
                           {"FORM/SET/1\r\n", "\r\n"},
                           {"JOB/RCV/OBSERV/2\r\n", "\r\n"},
                           {"?\r\n", "L\r\n"},
                           {"?\r\n", kSub},
                           {"a\r\n", "\r\n"},
                           {"c\r\n", "\r\n"},
                           {"FORM/ERASE/1\r\n", "\r\n"}}));
    EXPECT_TRUE(Download(10, 3, Slot(2)));
    EXPECT_EQ(TargetBytes(), "L\r\n");
    EXPECT_TRUE(mReg->FormatUploaded);
    EXPECT_TRUE(Shown(33));
    mReg.reset();
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_TRUE(Shown(36));
}

TEST_F(SlashCommandTest, MissingFormatWithoutFileIsReported)
{
    Converse(Join(mReset, {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"}, {"?\r\n", ",\r\n"}, {"?\r\n", kSub}}));
    EXPECT_FALSE(Download(10, 2, Slot(2)));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_TRUE(Shown(34));
    EXPECT_TRUE(Shown(35));
    EXPECT_TRUE(Shown(16));
}

}  // namespace
}  // namespace pelmora::test
