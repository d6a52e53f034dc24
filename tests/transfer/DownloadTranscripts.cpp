#include "DownloadTranscripts.h"
#include "LineBytes.h"

#include "model/ZRUtils.h"

namespace pelmora::test {
namespace {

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

// Eleven blocks numbered 0 to 9 and 0 again, then the end.
TTranscript BlockNumberCycle()
{
    std::string blocks;
    std::string file;
    for (int i = 0; i < 11; ++i) {
        blocks += Block(static_cast<char>('a' + i), i % 10);
        file += Repeat(static_cast<char>('a' + i), 128) + kCrLf;
    }
    return {"P29_BlockNumbersRunFromZeroToNineAndRoundAgain", 29, 0, {}, blocks + kEot + kCrLf,
            Times(10, {kAckLine, ""}), file};
}

// Every code that downloads plain lines without a mark of its own ends at "END", which is not stored;
// a line that holds a mark among other words, a tab and a line ended by LF alone are data.
void AddPlainLineCodes(std::vector<TTranscript>& rows)
{
    for (const int protocol : {3, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25, 26, 33, 34, 35, 40, 41, 42}) {
        rows.push_back({"P" + std::to_string(protocol) + "_PlainLinesToEnd", protocol, 0, {},
                        "A 1\r\nB\x01" "2\r\nC\t3\nFINE LOTTO\r\nEND\r\n", {}, "A 1\r\nB2\r\nC\t3\r\nFINE LOTTO\r\n"});
    }
}

std::vector<TTranscript> MakeTranscripts()
{
    std::vector<TTranscript> rows{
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
        {"P1_Sub0_TabsAndLinesEndedByLfAlone", 1, 0, {}, "A\t1\n", {{"#\r\n", "B\r\n"}, {"#\r\n", "-9\n"}},
         "A\t1\r\nB\r\n"},
        // Protocol 2: ENQ, ACK per line, a line "EOF" ends; the lines are stored as they came, the end
        // line not. A line that holds "EOF" among other letters is data.
        {"P2_EnqAckToEof", 2, 0, {}, "",
         {{kEnq, "AB\x01" "C\r\n"}, {kAck, "xEOFx\r\n"}, {kAck, " EOF \r\n"}}, "ABC\r\nxEOFx\r\n"},
        {"P2_LinesHoldingEofTabsAndLfAreData", 2, 0, {}, "",
         {{kEnq, "GEOFONO\r\n"},
          {kAck, "110002+0TEOFILO 71....+0000GEOF \n"},
          {kAck, "1\t100.0\t200.0\tEOF\r\n"},
          {kAck, "\tEOF,\n"}},
         "GEOFONO\r\n110002+0TEOFILO 71....+0000GEOF \r\n1\t100.0\t200.0\tEOF\r\n"},
        {"P2_CutLastLineIsKept", 2, 0, {}, "", {{kEnq, "A\r\n"}, {kAck, "B"}}, "A\r\nB\r\n", false,
         "T21-16\nLo strumento non ha risposto entro"},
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
        // An end line the silence cut from its line end is still the end (protocols 4 and 5).
        {"P4_EndLineCutFromItsLineEnd", 4, 0, {}, "",
         {{"KEOGO\r\n", kLine16 + kCrLf}, {kAckLine, "! ----+"}, {kAckLine, ""}, {"O\r\n", ""}}, kLine16 + kCrLf},
        {"P5_EndLineCutFromItsLineEnd", 5, 0, Numbers(1), "",
         {{"SND1\r\n", "\r\n" + kLine16 + kCrLf}, {kAckLine, "! ----+"}, {kAckLine, ""}, {kAckLine, ""}},
         kLine16 + kCrLf},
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
        {"P5_ReplyAndLinesEndedByLfAlone", 5, 0, Numbers(1), "",
         {{"SND1\r\n", "\n" + kLine16 + "\n"}, {kAckLine, kEnd16 + "\n"}, {kAckLine, ""}, {kAckLine, ""}},
         kLine16 + kCrLf},
        {"P5_RangeRequestAnsweredWithError", 5, 0, Numbers(20, 5), "",
         {{"SND1,5,98303\r\n", "ERR@E123xyz\r\n"}}, "", false, "T21-13 @E123"},
        {"P5_ErrorMarkInData", 5, 0, Numbers(3, 0, 40), "",
         {{"SND3,1,40\r\n", "\r\n" + kLine16 + kCrLf}, {kAckLine, "12345@E045ABCDEF\r\n"}},
         kLine16 + kCrLf, false, "T21-14 @E045"},
        {"P5_RequestResendsAreBounded", 5, 0, Numbers(2), "",
         Times(11, {"SND2\r\n", kNak}), "", false, "11 volte"},
        // Protocol 6: ENQ CR LF per line, EOT line ends (not stored); sub-option 1 frames each line with a byte.
        {"P6_EnqPerLineToEot", 6, 0, {}, "",
         {{"\x05\r\n", "L1\x1d\r\n"}, {"\x05\r\n", kEot}}, "L1\x1d\r\n"},
        {"P6_Sub1_FramedLines", 6, 1, {}, "",
         {{"\x05\r\n", "\x02" "L1\r\x03"}, {"\x05\r\n", "\x02\x04\x03"}}, "L1\r\n"},
        // Protocol 8: two-part records, "?" per record.
        {"P8_FirstPartWithBlank", 8, 0, {}, "P1 line\r\nsecond part\r\n",
         {{"?\r\n", "P2\r\nxx\r\n"}, {"?\r\n", "! ----+\r\n"}, {"?\r\n", ""}}, "P1 line \r\nP2 \r\n"},
        // A record the silence cut keeps what came of its first part; an end line it cut is still the end.
        {"P8_SecondPartCutKeepsTheRecord", 8, 0, {}, "P1\r\nxx\r\n", {{"?\r\n", "P2\r\nyy"}}, "P1 \r\nP2 \r\n",
         false, "T21-16\nLo strumento non ha risposto entro"},
        {"P8_CutFirstPartIsKept", 8, 0, {}, "P1\r\nxx\r\n", {{"?\r\n", "P2"}}, "P1 \r\nP2 \r\n", false,
         "T21-16\nLo strumento non ha risposto entro"},
        {"P8_EndLineCutFromItsLineEnd", 8, 0, {}, "P1\r\nxx\r\n", {{"?\r\n", "! ----+"}, {"?\r\n", ""}},
         "P1 \r\n"},
        // Protocol 27: lines to CR or EOT; EOT ends and is not stored, a last line in front of it is.
        {"P27_LinesToEot", 27, 0, {}, "A\r\nB\x04\x04", {}, "A\r\nB\r\n"},
        {"P27_LastLineBeforeEot", 27, 0, {}, "A\r\nB\x04", {}, "A\r\nB\r\n"},
        {"P6_LastLineBeforeEot", 6, 0, {}, "", {{"\x05\r\n", "L1\r\n"}, {"\x05\r\n", "L2\x04"}}, "L1\r\nL2\r\n"},
        // Protocols 28-31: framed blocks; the EOT that ends them is not stored, what came before it is.
        {"P28_BlocksAcknowledged", 28, 0, {}, "",
         Join({{"\x05\r\n", "xx" + Block('A', 0)}, {kAckLine, Block('B', 1)}, {kAckLine, "\x04\r\n"}},
              Times(11, {kAckLine, ""})),
         Repeat('A', 128) + kCrLf + Repeat('B', 128) + kCrLf},
        {"P29_NoHandshakeEotInBlock", 29, 0, {}, Block('C', 0) + kStx + "XY\x04" "\r\n", Times(10, {kAckLine, ""}),
         Repeat('C', 128) + kCrLf + "XY\r\n"},
        {"P29_TabsInABlockAreData", 29, 0, {}, kStx + Repeat('A', 126) + "\t\t0048" + kEtx + kCrLf + kEot + kCrLf,
         Times(10, {kAckLine, ""}), Repeat('A', 126) + "\t\t\r\n"},
        {"P29_FirstBlockNumberedOne", 29, 0, {}, Block('A', 1), {}, "", false, "NumA error -0 - 1"},
        {"P29_EndlessBytesWithoutStx", 29, 0, {}, Repeat('x', TzrReg::kMaxBlockBytes + 1), {}, "", false,
         "senza completare un blocco"},
        {"P28_EndlessControlBytesInsideABlock", 28, 0, {}, "",
         {{"\x05\r\n", kStx + Repeat('\x01', TzrReg::kMaxBlockBytes + 1)}}, "", false, "senza completare un blocco"},
        {"P30_EndlessBytesAfterTheBlock", 30, 0, {}, "",
         {{"\x05\r\n", kStx + Repeat('A', 128) + "0048" + kEtx + Repeat('x', TzrReg::kMaxBlockBytes)}}, "", false,
         "senza completare un blocco"},
        {"P31_CheckMismatch", 31, 0, {}, "",
         {{"\x05\r\n", kStx + Repeat('A', 128) + "0000" + kEtx + kCrLf}}, "", false, "BCC error -048 - 000"},
        // Protocol 41 with data-format type 45: ENQ, ACK per line, check character dropped, SUB ends.
        {"P41_EnqLines", 41, 0, {}, "",
         {{kEnq, "AB\x01" "C\r\n"}, {kAck, "XYZ!\r\n"}, {kAck, "Q" + kSub}}, "AB\x01\r\nXYZ\r\n", true, "",
         kEnqLineFormat},
        {"P41_EnqLinesEndedByLfAloneAndALastLineBeforeSub", 41, 0, {}, "",
         {{kEnq, "A\tB!\n"}, {kAck, "CD!" + kSub}}, "A\tB\r\nCD\r\n", true, "", kEnqLineFormat},
        // Protocol 41 has no end mark of its own: silence after data ends the job, whole; a line cut by
        // the silence is stored as it came.
        {"P41_EnqLinesEndingInSilence", 41, 0, {}, "", {{kEnq, "AB\r\n"}, {kAck, "C"}}, "A\r\nC\r\n", true, "",
         kEnqLineFormat},
        {"P41_SilentFromTheStartSentNothing", 41, 0, {}, "", {{kEnq, ""}}, "", false, "non ha inviato alcun dato",
         kEnqLineFormat},
        {"P41_OtherFormatsArePlainLines", 41, 0, {}, "X\r\nFINE\r\n", {}, "X\r\n"},
        {"P41_PlainLinesEndingInSilence", 41, 0, {}, "X\r\nY\r\n", {}, "X\r\nY\r\n"},
        {"P41_PlainLinesSilentFromTheStart", 41, 0, {}, "", {}, "", false, "non ha inviato alcun dato"},
        {"P41_FaultAfterDataStillFails", 41, 0, {}, "X\r\n" + Repeat('Y', TzrReg::kMaxLineLength + 1), {}, "X\r\n",
         false, "più lunga"},
        // Plain line protocols: the lines as they came, leading blanks and columns kept; the end mark
        // is not stored, nor what is left after the last line break when SUB ends.
        {"P3_EndWithBlanksAround", 3, 0, {}, "  A\r\n  END  \r\nB\r\n", {}, "  A\r\n"},
        {"P3_EndOfDataIsNoEnd", 3, 0, {}, "END OF DATA\r\n\r\nx@@@@@y\r\n@@@@@@@\r\n", {}, "END OF DATA\r\n\r\nx@@@@@y\r\n"},
        // A mark counts alone, with blanks and list separators around it; beside other words it is data.
        {"P3_LinesHoldingMarksAreData", 3, 0, {},
         "1,100.0,200.0,5.0,PALO @@@@@ ROTTO\r\nFINE LOTTO\r\n2,END\r\n\tFINE ,\r\nlost\r\n", {},
         "1,100.0,200.0,5.0,PALO @@@@@ ROTTO\r\nFINE LOTTO\r\n2,END\r\n"},
        {"P40_AtSignsBetweenSeparatorsEnd", 40, 0, {}, "A\r\n ;@@@@@,\r\nlost\r\n", {}, "A\r\n"},
        // CR LF, LF CR, LF and CR each end one line.
        {"P3_LinesEndedByLfAlone", 3, 0, {}, "A\nB\r\nC\n\rD\n\nE\r\rEND\n", {}, "A\r\nB\r\nC\r\nD\r\n\r\nE\r\n\r\n"},
        // A last line without its line end is kept when the instrument falls silent after it.
        {"P3_CutLastLineIsKept", 3, 0, {}, "A\r\nB", {}, "A\r\nB\r\n", false, "T21-16\nLo strumento non ha risposto entro"},
        {"P24_CutLastLineIsKept", 24, 0, {}, "A\tB", {}, "A\tB\r\n", false, "T21-16\nLo strumento non ha risposto entro"},
        // An end mark the silence cut from its line end is still the end: not stored, the job whole.
        {"P3_EndMarkCutFromItsLineEnd", 3, 0, {}, "A\r\n END", {}, "A\r\n"},
        {"P41_EndMarkCutFromItsLineEnd", 41, 0, {}, "A\r\n@@@@@", {}, "A\r\n"},
        {"P2_EofCutFromItsLineEnd", 2, 0, {}, "", {{kEnq, "A\r\n"}, {kAck, "EOF"}}, "A\r\n"},
        {"P7_SubEnds", 7, 0, {}, "A\r\nB\x1a", {}, "A\r\nB\r\n"},
        {"P7_SubAfterTheLastLineBreak", 7, 0, {}, "A\r\n \x1a", {}, "A\r\n"},
        {"P21_EtxEndsAfterTheLine", 21, 0, {}, "A\x03" "B\r\nC\r\n", {}, "AB\r\n"},
        // An ETX the silence cut from its line end is still the end: the job is whole.
        {"P21_EtxCutFromItsLineEnd", 21, 0, {}, "A\r\n\x03", {}, "A\r\n"},
        {"P21_LastLineAndEtxCutFromTheirLineEnd", 21, 0, {}, "A\r\nB\x03", {}, "A\r\nB\r\n"},
        {"P3_EtxIsNoEnd", 3, 0, {}, "A\x03" "B\r\nEND\r\n", {}, "AB\r\n"},
        {"P22_UsFirstSmallEEnds", 22, 0, {}, "", {{"\x1f", "x\r\ne1\r\nE\r\n e \r\n"}}, "x\r\ne1\r\nE\r\n"},
        {"P42_Fine", 42, 0, {}, "E\r\nFINE\r\n", {}, "E\r\n"},
        // Protocols 9 and 10: the record format is chosen on the instrument before the job is asked for.
        {"P9_Sub2_JobOutsideTheSlotsIsRefused", 9, 2, Slot(0), "",
         Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ORVALDE_700,1,2\r\n"}, {"?\r\n", kSub}}), "", false, "T21-31"},
        {"P10_Sub1_FormatOnTheInstrumentThenLinesAskedWithQuestionMarks", 10, 1, Slot(3), "",
         Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "LEI_WIN,x\r\n"},
                       {"?\r\n", "orvalde_800,y\r\n"},
                       {"?\r\n", kSub},
                       {"FORM/SET/1\r\n", "\r\n"},
                       {"JOB/RCV/OBSERV/3\r\n", "\r\n"},
                       {"?\r\n", "L1\r\n"},
                       {"?\r\n", "L2\r\n"},
                       {"?\r\n", "tail" + kSub}}),
         "L1\r\nL2\r\ntail\r\n"},
        // The last format of the instrument's list in front of SUB, without its line end, is listed.
        {"P10_Sub1_LastFormatBeforeSub", 10, 1, Slot(3), "",
         Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "LEI_WIN,x\r\n"},
                                  {"?\r\n", "orvalde_800,y" + kSub},
                                  {"FORM/SET/1\r\n", "\r\n"},
                                  {"JOB/RCV/OBSERV/3\r\n", "\r\n"},
                                  {"?\r\n", "L1\r\n"},
                                  {"?\r\n", kSub}}),
         "L1\r\n"},
        // Protocol 10 without record formats: a tab is data, LF alone ends a line, a last line in front
        // of SUB is stored.
        {"P10_Sub0_TabsLinesEndedByLfAloneAndALastLineBeforeSub", 10, 0, {}, "L\t1\n",
         {{"?\r\n", "L2\r\n"}, {"?\r\n", "L3" + kSub}}, "L\t1\r\nL2\r\nL3\r\n"},
        {"P9_Sub0_ConfiguredFormat", 9, 0, {}, "",
         Join(InstrumentReset(), {{"SET/177/0\r\n", "\r\n"},
                       {"CONF/FORM/2\r\n", "XYZ\r\n"},
                       {"CONF/FORM/3\r\n", " LEI_WIN \r\n"},
                       {"SET/136/1\r\n", "\r\n"},
                       {"SET/136/3\r\n", "\r\n"},
                       {"RCV/OBSERV\r\n", "\r\nL1\r\n"},
                       {"?\r\n", "L2\r\n"},
                       {"?\r\n", kSub}}),
         "L1\r\nL2\r\n"},
        // A record format that cannot be chosen (no format file ships) ends the download before the job
        // is asked for: no format index goes to the instrument, no file is made.
        {"P9_Sub0_MissingFormatEndsTheDownload", 9, 0, {}, "",
         Join(InstrumentReset(), {{"SET/177/0\r\n", "\r\n"},
                                  {"CONF/FORM/2\r\n", "XYZ\r\n"},
                                  {"CONF/FORM/3\r\n", "ABC\r\n"},
                                  {"SET/136/1\r\n", "\r\n"}}),
         "", false, "T21-34"},
        {"P9_Sub4_NoFormatForTheSubOptionEndsTheDownload", 9, 4, {}, "",
         Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"}, {"?\r\n", ",\r\n"}, {"?\r\n", kSub}}), "",
         false, "T21-34"},
        // Protocol 46: the handheld field software sends the job file as armoured lines, "?" for each.
        {"P46_ArmouredLinesToSub", 46, 0, Named("RILIEVO ** (12/05/2006)"), "",
         {{"JOBS.RCV\r\n", "?\r\n"},
          {"RILIEVO\r\n", Pack6("abc") + kCrLf},
          {"?\r\n", "\r\n" + Pack6(std::string("\0\xff\x10\x0d", 4)) + kCrLf},
          {"?\r\n", ""},
          {"?\r\n", kSub}},
         std::string("abc\0\xff\x10\x0d", 7)},
        // A last armoured line in front of SUB, without its line end, is part of the job.
        {"P46_LastLineBeforeSub", 46, 0, Named("R"), "",
         {{"JOBS.RCV\r\n", "?\r\n"}, {"R\r\n", Pack6("ab") + kCrLf}, {"?\r\n", Pack6("cd") + kSub}}, "abcd"},
        {"P46_RefusedRequestFails", 46, 0, Named("R"), "", {{"JOBS.RCV\r\n", "NO\r\n"}}, "", false, "invece di"},
        {"P46_EmptyJobFails", 46, 0, Named("R"), "", {{"JOBS.RCV\r\n", "?\r\n"}, {"R\r\n", kSub}}, "", false,
         "alcun dato"},
        {"P46_LineOutsideTheArmourFails", 46, 0, Named("R"), "", {{"JOBS.RCV\r\n", "?\r\n"}, {"R\r\n", "a~b\r\n"}},
         "", false, "non valida"},
        // Half a job is no job: the file is not made.
        {"P46_SilentMidJob", 46, 0, Named("R"), "",
         {{"JOBS.RCV\r\n", "?\r\n"}, {"R\r\n", Pack6("ab") + kCrLf}, {"?\r\n", ""}}, "", false, "T21-16"},
        // A silent instrument: the receive limit runs out, the transfer is reported interrupted and why.
        {"P3_SilentFromTheStart", 3, 0, {}, "", {}, "", false, "T21-16\nLo strumento non ha risposto entro"},
        {"P2_SilentAfterEnq", 2, 0, {}, "", {{kEnq, ""}}, "", false, "T21-16\nLo strumento non ha risposto entro"},
        {"P5_SilentInTheMiddleOfALine", 5, 0, Numbers(1), "", {{"SND1\r\n", "\r\n01234"}}, "", false,
         "T21-16\nLo strumento non ha risposto entro"},
    };
    rows.push_back(BlockNumberCycle());
    AddPlainLineCodes(rows);
    return rows;
}

}  // namespace

std::vector<TPeerStep> Join(std::vector<TPeerStep> first, const std::vector<TPeerStep>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TDownloadJob Slot(int jobObject)
{
    TDownloadJob job;
    job.JobObject = jobObject;
    return job;
}

const std::vector<TPeerStep>& InstrumentReset()
{
    static const std::vector<TPeerStep> steps{{"a\r\n", "\r\n"}, {"c\r\n", "\r\n"}};
    return steps;
}

void ExpectOutcome(const TTranscript& row, bool succeeded, const std::string& file, const TRecordingNotifier& notices)
{
    EXPECT_EQ(succeeded, row.Succeeds);
    // A download that failed before any data leaves the target as it was: here, not there.
    const std::string expected = !row.Succeeds && row.File.empty() ? "<no file>" : row.File;
    EXPECT_EQ(::testing::PrintToString(file), ::testing::PrintToString(expected));
    if (!row.Message.empty()) {
        EXPECT_TRUE(notices.AnyContains(QString::fromStdString(row.Message))) << row.Message;
    }
    EXPECT_EQ(notices.AnyContains(QStringLiteral("T21-16")), !row.Succeeds) << "text 16: transfer interrupted";
    if (row.Succeeds) {
        EXPECT_TRUE(notices.Notices().empty()) << notices.Notices().front().text.toStdString();
    }
}

void PrintTo(const TTranscript& row, std::ostream* os)
{
    *os << row.Name;
}

const std::vector<TTranscript>& DownloadTranscripts()
{
    static const std::vector<TTranscript> rows = MakeTranscripts();
    return rows;
}

}  // namespace pelmora::test
