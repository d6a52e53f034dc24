// Each protocol against an instrument scripted from its description, over the fake line with a virtual
// clock: what the engine must write, what the instrument answers, and the file that must result, byte
// for byte. The transcripts are shared with the pseudo-terminal tests (DownloadTranscripts.cpp).

#include "DownloadTranscripts.h"
#include "LineBytes.h"

namespace pelmora::test {
namespace {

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

// Protocols 28-31: a line that keeps sending, each byte well within the receive limit but never
// completing a block, ends the transfer once the block has taken longer than the block limit.
class FramedBlockLimitTest : public TransferFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(FramedBlockLimitTest, ABlockThatNeverCompletesIsCutOffByTime)
{
    using std::chrono::seconds;
    mReg->ReceiveLimit = seconds(10);
    mReg->BlockLimit = seconds(30);
    constexpr int kTrickle = 100;
    mLink.PeerSends(GetParam());
    for (int i = 0; i < kTrickle; ++i)
        mLink.PeerSends("x", seconds(5));
    EXPECT_FALSE(Download(29));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("non ha completato un blocco in 30 secondi")));
    EXPECT_TRUE(Shown(16));
    EXPECT_EQ(TargetBytes(), "<no file>") << "nothing whole came: no file is made";
    // A byte every 5 s: the block limit passes within the 8th byte of the trickle; the rest stays unread.
    EXPECT_GE(mLink.Unread(), std::size_t{kTrickle - 8}) << "cut off at the first byte past the limit";
}

// The part of the block the wait is in when the bytes start to trickle.
std::string WaitedFor(const ::testing::TestParamInfo<const char*>& info)
{
    const char* const names[] = {"Stx", "Etx", "LineEnd"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(WaitingFor, FramedBlockLimitTest, ::testing::Values("", "\x02", "\x02" "AAAA\x03"), WaitedFor);

// Protocols 9 and 10 when the instrument lacks the record format.
class SlashCommandTest : public TransferFixture
{
};

TEST_F(SlashCommandTest, MissingFormatIsSentIntoTheFreeSlotAndErasedWithTheEngine)
{
    // Saved by an editor with a byte-order mark, which goes to the instrument with no line.
    mProgram.Write(QStringLiteral("LEI_WIN.frt"), "\xEF\xBB\xBF" "F1\r\nF2\r\n");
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

// A later download whose format listing the instrument leaves unanswered finds no format; the one sent
// earlier is still erased from the slot it went into.
TEST_F(SlashCommandTest, SentFormatIsErasedFromItsSlotAfterALaterDownloadFoundNone)
{
    mProgram.Write(QStringLiteral("LEI_WIN.frt"), "F1\r\n");
    const std::vector<TPeerStep> first = Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"},
                                                                  {"?\r\n", "DEF,2\r\n"},
                                                                  {"?\r\n", ",\r\n"},
                                                                  {"?\r\n", kSub},
                                                                  {"FORM/SND/2\r\n", "\r\n"},
                                                                  {"F1\r\n", "?\r\n"},
                                                                  {"\x1a\r\n", "\r\n"},
                                                                  {"FORM/SET/2\r\n", "\r\n"},
                                                                  {"JOB/RCV/OBSERV/4\r\n", "\r\n"},
                                                                  {"?\r\n", kSub}});
    const std::vector<TPeerStep> silentListing = Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", ""}});
    const std::vector<TPeerStep> erase = {{"a\r\n", "\r\n"}, {"c\r\n", "\r\n"}, {"FORM/ERASE/2\r\n", "\r\n"}};
    Converse(Join(Join(first, silentListing), erase));
    EXPECT_TRUE(Download(10, 3, Slot(4)));
    EXPECT_FALSE(Download(10, 3, Slot(4)));
    EXPECT_TRUE(Shown(16));
    mReg.reset();
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_EQ(mStep, mSteps.size());
}

TEST_F(SlashCommandTest, MissingFormatWithoutFileIsReported)
{
    Converse(Join(InstrumentReset(), {{"FORM/CONF/LIST\r\n", "ABC,1\r\n"}, {"?\r\n", ",\r\n"}, {"?\r\n", kSub}}));
    EXPECT_FALSE(Download(10, 2, Slot(2)));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_TRUE(Shown(34));
    EXPECT_FALSE(Shown(35)) << "the download ends at the missing format: no index is tried";
    EXPECT_TRUE(Shown(16));
}

}  // namespace
}  // namespace pelmora::test
