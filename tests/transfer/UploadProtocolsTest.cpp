// Each upload protocol against an instrument scripted from its description, over the fake line with a
// virtual clock: what the engine must write, what the instrument answers, and what the user is told.
// The transcripts are shared with the pseudo-terminal tests (UploadTranscripts.cpp). Also: the group
// protocol's repetitions and silence, the frame's failures before the line is opened, and the copy into
// the handheld's folder.

#include "UploadTranscripts.h"
#include "support/ScriptedQuestion.h"

#include "platform/AtomicSave.h"
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

const std::string kFiveLines = "1\r\n2\r\n3\r\n4\r\n5\r\n";

class UploadFixture : public TransferFixture
{
protected:
    QString SourceFile(const std::string& bytes)
    {
        return mFolder.Write(QStringLiteral("punti.tmp"), QByteArray::fromStdString(bytes));
    }

    bool Upload(int protocol, int subOption, TUploadJob job, const std::string& bytes)
    {
        job.FileName = SourceFile(bytes);
        return mReg->Upload(Recorder(protocol, subOption), job,
                            [this](const std::string& line) { mLinesShown.push_back(line); });
    }

    std::vector<std::string> mLinesShown;
};

class UploadTranscriptTest : public UploadFixture, public ::testing::WithParamInterface<TUploadTranscript>
{
};

TEST_P(UploadTranscriptTest, WritesWhatTheProtocolSays)
{
    const TUploadTranscript& row = GetParam();
    mLink.PeerSends(row.Unasked);
    Converse(row.Steps);
    const bool succeeded = Upload(row.Protocol, row.SubOption, row.Job, row.File);
    EXPECT_EQ(::testing::PrintToString(mLink.Written()), ::testing::PrintToString(ExpectedWrites()));
    EXPECT_EQ(mStep, row.Steps.size()) << "every step was reached";
    ExpectUploadOutcome(row, succeeded, mNotices);
    EXPECT_FALSE(mReg->Stopped) << "the next transfer starts afresh";
    EXPECT_FALSE(mLink.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Protocols, UploadTranscriptTest, ::testing::ValuesIn(UploadTranscripts()),
                         [](const ::testing::TestParamInfo<TUploadTranscript>& info) { return info.param.Name; });

std::vector<TPeerStep> Group(const std::vector<std::string>& lines, const std::string& lastReply)
{
    std::vector<TPeerStep> steps;
    for (const std::string& line : lines)
        steps.push_back({line + "\r\n", ""});
    steps.back().Reply = lastReply;
    return steps;
}

// Protocol 6: a group the instrument does not ask past is sent again each second.
TEST_F(UploadFixture, GroupIsSentAgainEachSecondUntilTheInstrumentAsksForTheNext)
{
    const std::vector<std::string> empty(5);
    std::vector<TPeerStep> steps = Group(empty, "");
    for (const TPeerStep& step : Group(empty, "\x05"))
        steps.push_back(step);
    for (const TPeerStep& step : Group({"1", "2", "3", "4", "5"}, "\x05"))
        steps.push_back(step);
    steps.push_back({"\x04\r\n", ""});
    Converse(steps);
    const auto start = mClock.Now();
    EXPECT_TRUE(Upload(6, 0, {}, kFiveLines));
    EXPECT_EQ(mLink.Written(), ExpectedWrites());
    EXPECT_GE(mClock.Now() - start, 3s) << "pauses of a second at the start, between the groups and at the end";
    EXPECT_TRUE(mNotices.Notices().empty());
}

// Protocol 6 with an instrument that never asks: the empty group is sent again until the receive
// limit, then the upload ends as interrupted instead of sending for ever, saying that the instrument
// did not answer (a Stop it is not).
TEST_F(UploadFixture, GroupProtocolGivesUpOnASilentInstrument)
{
    mReg->ReceiveLimit = 3s;
    EXPECT_FALSE(Upload(6, 0, {}, kFiveLines));
    std::string threeEmptyGroups;
    for (int line = 0; line < 3 * 5; ++line)
        threeEmptyGroups += "\r\n";
    EXPECT_EQ(mLink.Written(), threeEmptyGroups) << "the first group and two repetitions, then silence";
    EXPECT_TRUE(Shown(19));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Lo strumento non ha risposto entro 3 secondi")))
        << mNotices.AllTexts();
}

// Stop pressed as the first bytes go out: nothing more is written, the upload ends as interrupted.
TEST_F(UploadFixture, StopAfterTheFirstWriteEndsEveryDialogue)
{
    struct TCase
    {
        int Protocol;
        int SubOption;
        const char* JobName;
        int Interrupted;  // the text that tells it
    };
    const TCase cases[] = {
        {1, 2, "P7", 19},  {3, 0, "", 19},  {4, 0, "", 19},  {5, 0, "", 19},  {6, 0, "", 19},
        {8, 0, "", 19},    {9, 0, "", 19},  {10, 4, "", 19}, {14, 0, "", 19}, {15, 0, "", 19},
        {27, 0, "", 19},   {28, 0, "", 19}, {29, 0, "", 19}, {30, 0, "", 19}, {31, 0, "", 19},
        {46, 0, "R", 16},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Protocol);
        std::vector<std::string> writes;
        mLink.OnWritten([&](std::string_view written) {
            writes.emplace_back(written);
            mReg->Stop(true);
        });
        mNotices.Clear();
        TUploadJob job;
        job.JobName = row.JobName;
        EXPECT_FALSE(Upload(row.Protocol, row.SubOption, job, kFiveLines));
        EXPECT_EQ(writes.size(), 1u) << ::testing::PrintToString(writes);
        EXPECT_TRUE(Shown(row.Interrupted));
        EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non ha risposto"))) << "a Stop is no silence";
        EXPECT_FALSE(mReg->Stopped);
    }
}

// The frame refuses what it cannot send before it opens the line.
TEST_F(UploadFixture, AFileThatCannotBeReadSendsNothing)
{
    TUploadJob job;
    job.FileName = mFolder.FilePath(QStringLiteral("manca.tmp"));
    EXPECT_FALSE(mReg->Upload(Recorder(3), job));
    EXPECT_EQ(mLink.OpenCount(), 0);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("manca.tmp")));
    EXPECT_FALSE(Shown(19));
}

TEST_F(UploadFixture, EveryLineSentIsShownAsItGoes)
{
    Converse({{"A 1\r\n", ""}, {"B 2\r\n", ""}, {"\x04\r\n", ""}});
    EXPECT_TRUE(Upload(27, 0, {}, "A 1\nB 2\r"));
    EXPECT_EQ(mLinesShown, (std::vector<std::string>{"A 1", "B 2"})) << "LF and CR end lines too";
}

// Protocol 1, sub-option 4: the file goes into the handheld's folder under the job's name.
class HandheldFolderUploadTest : public UploadFixture
{
protected:
    HandheldFolderUploadTest() { mReg->HandheldFolder = mHandheld.Path(); }

    void MakeFolder(const QString& path) { ASSERT_TRUE(QDir(mHandheld.Path()).mkpath(path)); }

    TUploadJob Named(const char* name)
    {
        TUploadJob job;
        job.JobName = name;
        return job;
    }

    TTempFolder mHandheld;
};

TEST_F(HandheldFolderUploadTest, CopiesIntoTheFirstDataFolderThereIs)
{
    MakeFolder(QStringLiteral("Disk/Trimble Data"));
    EXPECT_TRUE(Upload(1, 4, Named(" RILIEVO.kdl "), "job bytes"));
    EXPECT_EQ(mHandheld.Read(QStringLiteral("Disk/Trimble Data/RILIEVO.kdl")), "job bytes");
    MakeFolder(QStringLiteral("TRIMBLE DATA"));
    EXPECT_TRUE(Upload(1, 4, Named("RILIEVO.kdl"), "second"));
    EXPECT_EQ(mHandheld.Read(QStringLiteral("TRIMBLE DATA/RILIEVO.kdl")), "second");
    EXPECT_TRUE(mNotices.Notices().empty());
    EXPECT_EQ(mLink.OpenCount(), 0) << "no serial line for the handheld";
}

TEST_F(HandheldFolderUploadTest, AJobAlreadyThereIsReplacedOnlyWhenTheUserAgrees)
{
    MakeFolder(QStringLiteral("TRIMBLE DATA"));
    mHandheld.Write(QStringLiteral("TRIMBLE DATA/rilievo.KDL"), "field work");
    {
        TScriptedQuestion no(false);
        EXPECT_FALSE(Upload(1, 4, Named("RILIEVO.kdl"), "new"));
        ASSERT_EQ(no.Questions().size(), 1u);
        EXPECT_TRUE(no.Questions().front().Text.startsWith(QStringLiteral("T21-29")));
    }
    EXPECT_EQ(mHandheld.Read(QStringLiteral("TRIMBLE DATA/rilievo.KDL")), "field work");
    TScriptedQuestion yes(true);
    EXPECT_TRUE(Upload(1, 4, Named("RILIEVO.kdl"), "new"));
    EXPECT_EQ(mHandheld.Read(QStringLiteral("TRIMBLE DATA/rilievo.KDL")), "new") << "the same file, whatever its case";
    EXPECT_EQ(QDir(mHandheld.FilePath(QStringLiteral("TRIMBLE DATA"))).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(mNotices.Notices().empty());
}

// A copy the handheld has no room for leaves the job already there whole and says why, instead of
// going on to the storage card and blaming a folder missing there.
TEST_F(HandheldFolderUploadTest, AFailedCopyKeepsTheOldJobAndGivesTheRealCause)
{
    TFullFileSystem disk;
    PELMORA_SKIP_WITHOUT_MOUNT(disk);
    ASSERT_TRUE(QDir(disk.Path()).mkpath(QStringLiteral("TRIMBLE DATA")));
    const QString old = disk.FilePath(QStringLiteral("TRIMBLE DATA/RILIEVO.kdl"));
    ASSERT_TRUE(SaveFileAtomically(old, "field work"));
    disk.Fill();
    mReg->HandheldFolder = disk.Path();

    TScriptedQuestion yes(true);
    EXPECT_FALSE(Upload(1, 4, Named("RILIEVO.kdl"), std::string(64 * 1024, 'j')));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("spazio esaurito sul dispositivo"))) << mNotices.AllTexts();
    EXPECT_FALSE(mNotices.AnyContains(QStringLiteral("non esiste")));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("field work"));
}

TEST_F(HandheldFolderUploadTest, WhatCannotBeCopiedIsTold)
{
    struct TCase
    {
        const char* Name;
        bool WithFolders;
        const char* Reason;
    };
    const TCase cases[] = {
        {"RILIEVO.kdl", false, "non esiste nel palmare"},
        {"../fuori.kdl", true, "non è un nome di file"},
        {"", true, "non è un nome di file"},
    };
    for (const TCase& row : cases) {
        if (row.WithFolders)
            MakeFolder(QStringLiteral("TRIMBLE DATA"));
        mNotices.Clear();
        EXPECT_FALSE(Upload(1, 4, Named(row.Name), "x")) << row.Name;
        EXPECT_TRUE(Shown(38)) << row.Name;
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(row.Reason))) << row.Name;
    }
    EXPECT_FALSE(QFileInfo::exists(mHandheld.FilePath(QStringLiteral("fuori.kdl"))));
    mReg->HandheldFolder = mHandheld.FilePath(QStringLiteral("manca"));
    EXPECT_FALSE(Upload(1, 4, Named("RILIEVO.kdl"), "x"));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("non è impostata o non esiste")));
}

}  // namespace
}  // namespace pelmora::test
