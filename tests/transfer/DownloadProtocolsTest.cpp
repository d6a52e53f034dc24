// Each protocol against an instrument scripted from its description, over the fake line with a virtual
// clock: what the engine must write, what the instrument answers, and the file that must result, byte
// for byte. The transcripts are shared with the pseudo-terminal tests (DownloadTranscripts.cpp).

#include "DownloadTranscripts.h"

namespace pelmora::test {
namespace {

const std::string kSub = "\x1a";

class DownloadTranscriptTest : public TransferFixture, public ::testing::WithParamInterface<TTranscript>
{
};

TEST_P(DownloadTranscriptTest, WritesAndStoresWhatTheProtocolSays)
{
    const TTranscript& row = GetParam();
    mLink.PeerSends(row.Unasked);
    Converse(row.Steps);
    const bool succeeded = Download(row.Protocol, row.SubOption, row.Job, row.FormatId);
    EXPECT_EQ(::testing::PrintToString(mLink.Written()), ::testing::PrintToString(ExpectedWrites()));
    EXPECT_EQ(mStep, row.Steps.size()) << "every step was reached";
    ExpectOutcome(row, succeeded, TargetBytes(), mNotices);
    EXPECT_FALSE(mReg->FormatUploaded);
}

INSTANTIATE_TEST_SUITE_P(Protocols, DownloadTranscriptTest, ::testing::ValuesIn(DownloadTranscripts()),
                         [](const ::testing::TestParamInfo<TTranscript>& info) { return info.param.Name; });

// Protocols 9 and 10 when the instrument lacks the record format.
class SlashCommandTest : public TransferFixture
{
};

TEST_F(SlashCommandTest, MissingFormatIsSentIntoTheFreeSlotAndErasedWithTheEngine)
{
    mProgram.Write(QStringLiteral("LEI_WIN.frt"), "F1\r\nF2\r\n");
    Converse(Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"},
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
    Converse(Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"}, {"?\r\n", ",\r\n"}, {"?\r\n", kSub}}));
    EXPECT_FALSE(Download(10, 2, Slot(2)));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_TRUE(Shown(34));
    EXPECT_TRUE(Shown(35));
    EXPECT_TRUE(Shown(16));
}

}  // namespace
}  // namespace pelmora::test
