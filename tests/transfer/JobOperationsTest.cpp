// Job lists, job deletion and the handheld job upload over the fake line with a virtual clock (the
// transcripts are shared with the pseudo-terminal tests, JobTranscripts.cpp), the job files in the
// handheld's folder, the progress of a handheld download and the file names made from job names.

#include "JobTranscripts.h"
#include "support/ScriptedQuestion.h"

#include "model/ZRUtils.h"
#include "transfer/TransferMessages.h"

#include <QDir>
#include <QFile>

namespace pelmora::test {
namespace {

// Runs once for each job transcript; every row becomes its own test, named by the row.
class JobTranscriptTest : public TransferFixture, public ::testing::WithParamInterface<TJobTranscript>
{
};

TEST_P(JobTranscriptTest, WritesAndListsWhatTheProtocolSays)
{
    const TJobTranscript& row = GetParam();
    // Gives the row's answer to any question the call asks.
    TScriptedQuestion questions(row.AnswerYes);
    const QString file = mFolder.FilePath(QStringLiteral("lavoro.job"));
    // The job file is written before the call, so an upload row has bytes to send.
    mFolder.Write(QStringLiteral("lavoro.job"), QByteArray::fromStdString(row.FileBytes));
    Converse(row.Steps);
    TJobList list;
    const bool succeeded = RunJobCall(*mReg, Recorder(row.Protocol, row.SubOption), row, file, list);
    // Both sides are printed so that a mismatch shows control bytes readably.
    EXPECT_EQ(::testing::PrintToString(mLink.Written()), ::testing::PrintToString(ExpectedWrites()));
    // mStep equal to the number of steps means the dialogue ran to its end.
    EXPECT_EQ(mStep, row.Steps.size()) << "every step was reached";
    ExpectJobOutcome(row, succeeded, list, mNotices, questions);
    // Stopped must be cleared after each operation, or the next one would start out stopped.
    EXPECT_FALSE(mReg->Stopped) << "the next operation starts afresh";
    EXPECT_FALSE(mLink.IsOpen());
}

// The lambda makes each row's Name its test name, so row names must be unique and valid as test
// names.
INSTANTIATE_TEST_SUITE_P(Protocols, JobTranscriptTest, ::testing::ValuesIn(JobTranscripts()),
                         [](const ::testing::TestParamInfo<TJobTranscript>& info) { return info.param.Name; });

// Protocol 1, sub-option 4: the job files of the handheld's folder, listed and deleted there.
class HandheldFolderJobsTest : public TransferFixture
{
protected:
    // Set in the constructor so that every test of this fixture lists and deletes in mHandheld.
    HandheldFolderJobsTest() { mReg->HandheldFolder = mHandheld.Path(); }

    void Put(const QString& path)
    {
        // The parent folders of the relative path are made first, so nested paths like
        // "DISK/TRIMBLE DATA/old" can be written.
        ASSERT_TRUE(QDir(mHandheld.Path()).mkpath(QFileInfo(mHandheld.FilePath(path)).path()));
        mHandheld.Write(path, "x");
    }

    TTempFolder mHandheld;
};

TEST_F(HandheldFolderJobsTest, ListsTheJobFilesOfTheFirstFolderThatHasAny)
{
    // "Trimble Data" holds only a text file, so the listing passes over it to "DISK/TRIMBLE DATA",
    // which gives B.dc and, from its subfolder "old", A.DC.
    Put(QStringLiteral("Trimble Data/notes.txt"));
    Put(QStringLiteral("DISK/TRIMBLE DATA/B.dc"));
    Put(QStringLiteral("DISK/TRIMBLE DATA/old/A.DC"));
    // The stale entry shows that the list is replaced, not added to; every entry listed here has 0
    // in its second field.
    TJobList list{{"stale", 1}};
    EXPECT_TRUE(mReg->ListJobs(Recorder(1, 4), true, list));
    // Sorted because the order of the folder's entries is not fixed.
    std::sort(list.begin(), list.end(), [](const TJobEntry& a, const TJobEntry& b) { return a.Text < b.Text; });
    EXPECT_EQ(list, (TJobList{{"A.DC", 0}, {"B.dc", 0}}));

    // Once "TRIMBLE DATA" holds C.DC, only that file is listed, so this folder is searched ahead
    // of the one under DISK.
    Put(QStringLiteral("TRIMBLE DATA/C.DC"));
    EXPECT_TRUE(mReg->ListJobs(Recorder(1, 4), true, list));
    EXPECT_EQ(list, (TJobList{{"C.DC", 0}}));
    EXPECT_TRUE(mNotices.Notices().empty());
    EXPECT_EQ(mLink.OpenCount(), 0) << "no serial line for the handheld";
}

TEST_F(HandheldFolderJobsTest, ReportsAFolderThatCannotBeListed)
{
    TJobList list;
    // A folder with no job files fails without a notice; a folder that does not exist fails with
    // message 39.
    EXPECT_FALSE(mReg->ListJobs(Recorder(1, 4), true, list)) << "no job files";
    EXPECT_TRUE(mNotices.Notices().empty());
    mReg->HandheldFolder = mHandheld.FilePath(QStringLiteral("missing"));
    EXPECT_FALSE(mReg->ListJobs(Recorder(1, 4), true, list));
    EXPECT_TRUE(Shown(39));
}

TEST_F(HandheldFolderJobsTest, DeletesOnlyPlainFileNamesInsideTheDataFolders)
{
    Put(QStringLiteral("DISK/TRIMBLE DATA/A.DC"));
    mHandheld.Write(QStringLiteral("secret.dc"), "outside the data folders");
    // "a.dc" deletes A.DC, so the name is matched regardless of case.
    EXPECT_TRUE(mReg->DeleteJob(Recorder(1, 4), "a.dc", 0));
    EXPECT_FALSE(QFile::exists(mHandheld.FilePath(QStringLiteral("DISK/TRIMBLE DATA/A.DC"))));
    EXPECT_TRUE(mNotices.Notices().empty());
    // The last name, A.DC, is already gone and fails as missing; the others leave the folders,
    // name a subfolder, hold a control character or are empty. Each must fail with message 40, and
    // secret.dc must still be there.
    for (const std::string name : {"../secret.dc", "../../secret.dc", "sub/A.DC", "A\x01.DC", "", "A.DC"}) {
        SCOPED_TRACE(name);
        mNotices.Clear();
        EXPECT_FALSE(mReg->DeleteJob(Recorder(1, 4), name, 0));
        EXPECT_TRUE(Shown(40));
    }
    EXPECT_TRUE(QFile::exists(mHandheld.FilePath(QStringLiteral("secret.dc"))));
}

// Protocol 46 download: the progress bar follows the job size from the list; a size of 0 shows no share.
TEST_F(TransferFixture, HandheldDownloadProgressFollowsTheListedSize)
{
    struct TRow
    {
        const char* Name;
        int Size;
        std::vector<int> Shown;
    };
    // The expected percentages are 0 at the start, a share after each line and 0 after the end.
    // With size 6, 3 and then 6 bytes give 50 and 100; with size 2 the share stops at 100; with
    // size 0 no share is shown.
    const TRow rows[] = {
        {"size of the job", 6, {0, 50, 100, 0}},
        {"no size in the list", 0, {0, 0, 0, 0}},
        {"size smaller than the job", 2, {0, 100, 100, 0}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<int> shown;
        mReg->OnProgress = [&](int percent) { shown.push_back(percent); };
        // Clears the previous row's write handler before the new dialogue is set up.
        mLink.OnWritten({});
        Converse({{"JOBS.RCV\r\n", "?\r\n"},
                  {"J\r\n", Pack6("abc") + "\r\n"},
                  {"?\r\n", Pack6("def") + "\r\n"},
                  {"?\r\n", "\x1a"}});
        TDownloadJob job = TargetJob();
        job.JobName = "J";
        // For this protocol JobObject carries the job size taken from the list.
        job.JobObject = row.Size;
        EXPECT_TRUE(mReg->Download(Recorder(46), job));
        EXPECT_EQ(TargetBytes(), "abcdef");
        EXPECT_EQ(shown, row.Shown);
    }
}

// The recorders of protocol 1 never answer a deletion: the engine sends it and waits for nothing.
TEST_F(TransferFixture, RecorderDeletionWaitsForNoAnswer)
{
    TScriptedQuestion yes(true);
    // The clock is virtual, so an unchanged time shows that nothing waited on the line.
    const TClock::TimePoint start = mClock.Now();
    EXPECT_TRUE(mReg->DeleteJob(Recorder(1, 3), "ALFA (Job)", 0));
    EXPECT_EQ(mLink.Written(), "KM=ALFA\r\n");
    EXPECT_EQ(mClock.Now(), start) << "no wait on the line";
    EXPECT_TRUE(mNotices.Notices().empty());
    EXPECT_FALSE(mLink.IsOpen());
}

// The question before a recorder's job or area is deleted, in the program's own words, says what Yes
// does; answered No, nothing is sent.
TEST_F(TransferFixture, TheDeletionQuestionSaysWhatYesDeletes)
{
    std::vector<ovs::TMessageEntry> entries = TransferTestMessages();
    // The transfer group of the test messages is replaced by the one read from the message source
    // file, so the question uses the program's own wording.
    std::erase_if(entries, [](const ovs::TMessageEntry& entry) { return entry.Group == kGroupTransfer; });
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_SOURCE_DIR "/resources/messages/0021-transfer.txt"), entries,
                               errors);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The old messages are destroyed before the new ones are made, so the two sets never exist
    // together.
    mMessages.reset();
    mMessages = std::make_unique<TInstalledMessages>(entries);
    const struct
    {
        const char* Entry;
        const char* Question;
    } rows[] = {
        {"ALFA (Job)", "Eliminare il lavoro ALFA dallo strumento?"},
        {" BETA (Area) ", "Eliminare l'area BETA dallo strumento?"},
    };
    for (const auto& row : rows) {
        TScriptedQuestion no(false);
        // Answered No, the deletion returns false; the blanks around " BETA (Area) " do not reach
        // the question.
        EXPECT_FALSE(mReg->DeleteJob(Recorder(1, 3), row.Entry, 0)) << row.Entry;
        ASSERT_EQ(no.Questions().size(), 1u) << row.Entry;
        EXPECT_EQ(no.Questions()[0].Caption.toStdString(), "Conferma");
        EXPECT_EQ(no.Questions()[0].Text.toStdString(), row.Question);
    }
    EXPECT_EQ(mLink.Written(), "");
}

// A line that cannot be written deletes nothing, and says why.
TEST_F(TransferFixture, RecorderDeletionOnABrokenLineFails)
{
    TScriptedQuestion yes(true);
    mLink.FailAfter(0, QStringLiteral("Input/output error"));
    EXPECT_FALSE(mReg->DeleteJob(Recorder(1, 3), "ALFA (Job)", 0));
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("errore di input/output"))) << "the system's reason, in Italian";
    // Stopped stays false after the failure, so later operations are not cut short.
    EXPECT_FALSE(mReg->Stopped);
}

// A handheld that lists jobs without end: the list stops at its limit and the listing fails.
TEST_F(TransferFixture, AListWithoutEndStopsAtItsLimit)
{
    // The peer answers "KORVAIN" with OK and every list request or "?" with another entry, never
    // with an end.
    mLink.OnWritten([this](std::string_view written) {
        if (written == "KORVAIN\r\n")
            mLink.PeerSends("OK\r\n");
        else if (written == "JOBS.LIST\r\n" || written == "?\r\n")
            mLink.PeerSends("LAVORO\r\n");
    });
    TJobList list;
    EXPECT_FALSE(mReg->ListHandheldJobs(Recorder(46), list));
    // The list holds exactly kMaxListEntries entries when it stops.
    EXPECT_EQ(list.size(), TzrReg::kMaxListEntries);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("più di")));
}

TEST(JobFilePathTest, OnlyPlainNamesBecomeFilesOfTheFolder)
{
    struct TRow
    {
        const char* Job;
        const char* File;  // "" when refused
    };
    // The " ** (...)" part is cut and blanks are trimmed; names with "..", slashes, backslashes or
    // control characters, blank names and a suffix alone are refused.
    const TRow rows[] = {
        {"RILIEVO ** (12/05/2006)", "/dati/RILIEVO"},
        {" A.job ", "/dati/A.job"},
        {"../A", ""},
        {"..", ""},
        {"sub/A", ""},
        {"sub\\A", ""},
        {"A\x01", ""},
        {"  ", ""},
        {"** (x)", ""},
    };
    for (const TRow& row : rows) {
        const std::optional<QString> path = JobFilePath(QStringLiteral("/dati"), row.Job);
        // value_or turns a refused name into "", as the table writes it.
        EXPECT_EQ(path.value_or(QString()).toStdString(), row.File) << row.Job;
    }
}

}  // namespace
}  // namespace pelmora::test
