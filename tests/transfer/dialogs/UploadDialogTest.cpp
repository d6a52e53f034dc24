// The upload dialog driven as a user drives it, on the fake line with a virtual clock: its fields after
// SetForm, what it refuses before anything is written, the job name it sends, the private temporary
// file that is gone afterwards, and a dialog that stays open while it sends and when help is asked for.

#include "transfer/PtyInstrument.h"
#include "transfer/dialogs/TransferDialogRecorders.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "platform/ApplicationEventPump.h"
#include "platform/FakeSerialLink.h"
#include "platform/VirtualClock.h"
#include "support/CounterAtNotice.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"
#include "transfer/dialogs/UploadDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

struct TProtocolRow
{
    int Id;
    int Protocol;
    int SubOption;
    std::vector<const char*> Titles;  // the visible titles, in order
    bool JobList;
    const char* JobText;              // the job text the list starts with
    bool DeleteButton;
    bool ProgressBar;                 // instead of the last line
};

const TProtocolRow kProtocols[] = {
    {101, 27, 0, {}, false, "", false, false},
    {102, 1, 1, {"Numero del lavoro"}, false, "", false, false},
    {103, 1, 2, {"Area"}, true, "", true, false},
    {104, 4, 0, {"Dal punto", "Al punto"}, false, "", false, false},
    {105, 5, 0, {"Lavoro", "Dal record", "Al record"}, false, "", false, false},
    {106, 10, 1, {"Lavori nello strumento"}, true, "Rilievo", true, false},
    {107, 46, 0, {"Lavori nello strumento"}, true, "Rilievo", false, true},
};
constexpr int kLinesRecorder = 101;
constexpr int kHandheldRecorder = 107;

TCoordRec Point(const char* name, double east, double north)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = name;
    rec.Point = {east, north, true, 12.5};
    return rec;
}

class UploadDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    UploadDialogTest()
    {
        mArea.SelectRecorder(kLinesRecorder);
        mLink.OnWritten([this](std::string_view written) { mWrites.emplace_back(written); });
    }

    std::unique_ptr<TfrmUpload> OpenDialog()
    {
        auto dialog = std::make_unique<TfrmUpload>(nullptr, &mLink, &mClock);
        dialog->SetForm();
        dialog->show();
        return dialog;
    }

    void AddPoints(int count)
    {
        for (int i = 1; i <= count; ++i)
            mTables.Coord().Add(Point(("P" + std::to_string(i)).c_str(), 100.0 + i, 200.0 + i));
    }

    // Every temporary file or folder the program left in the temporary folder.
    QStringList LeftInTemp() const
    {
        return QDir(mTemp.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    TTempFolder mData;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    TTempFolder mTemp;
    TDialogArea mArea;
    TInstalledMessages mMessages{DialogRecorderMessages(kProtocols)};
    TInstalledTables mTables;
    TRecordingNotifier mNotices;
    TApplicationEventPump mPump;
    TScopedEventPump mPumpScope{mPump};
    TVirtualClock mClock;
    TFakeSerialLink mLink{mClock};
    std::vector<std::string> mWrites;
    // Last, so that only the dialog's own temporary files go into the folder.
    TScopedEnv mTempEnv{"TMPDIR", mTemp.Path().toUtf8()};
};

TEST_F(UploadDialogTest, JobInputsFollowTheProtocol)
{
    for (const TProtocolRow& row : kProtocols) {
        SCOPED_TRACE(row.Id);
        mArea.SelectRecorder(row.Id);
        auto dialog = OpenDialog();
        std::vector<QString> titles;
        for (int i = 0; i < 3; ++i)
            if (dialog->ValueTitle(i)->isVisible())
                titles.push_back(dialog->ValueTitle(i)->text());
        ASSERT_EQ(titles.size(), row.Titles.size());
        for (std::size_t i = 0; i < titles.size(); ++i)
            EXPECT_EQ(titles[i], QString::fromUtf8(row.Titles[i]));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(dialog->Value(i)->isVisible(), !row.JobList && i < int(row.Titles.size()));
        EXPECT_EQ(dialog->JobList()->isVisible(), row.JobList);
        EXPECT_EQ(dialog->JobList()->currentText(), QString::fromUtf8(row.JobText));
        EXPECT_EQ(dialog->DeleteJobButton()->isVisible(), row.DeleteButton);
        EXPECT_EQ(dialog->Progress()->isVisible(), row.ProgressBar);
        EXPECT_EQ(dialog->LastLine()->isVisible(), !row.ProgressBar);
        EXPECT_TRUE(dialog->UploadButton()->isEnabled());
        EXPECT_FALSE(dialog->StopButton()->isEnabled());
    }
}

TEST_F(UploadDialogTest, AJobNeedsANameWhereTheInstrumentKeepsJobs)
{
    mArea.SelectRecorder(106);
    auto dialog = OpenDialog();
    dialog->JobList()->setEditText(QStringLiteral("  "));
    EXPECT_FALSE(dialog->UploadButton()->isEnabled());
    EXPECT_FALSE(dialog->DeleteJobButton()->isEnabled());
    dialog->JobList()->setEditText(QStringLiteral("ALFA"));
    EXPECT_TRUE(dialog->UploadButton()->isEnabled());
    EXPECT_TRUE(dialog->DeleteJobButton()->isEnabled());
}

TEST_F(UploadDialogTest, AListEntryLosesItsDateButATypedNameKeepsWhatItHolds)
{
    mArea.SelectRecorder(kHandheldRecorder);
    auto dialog = OpenDialog();
    dialog->JobList()->addItem(QStringLiteral("ALFA ** (12/05/2006)"), 2048);
    dialog->JobList()->setCurrentIndex(0);
    EXPECT_EQ(dialog->JobList()->currentText(), QStringLiteral("ALFA"));
    dialog->JobList()->setEditText(QStringLiteral("A**B"));
    EXPECT_EQ(dialog->JobList()->currentText(), QStringLiteral("A**B")) << "the user is told on Upload instead";
}

// An empty table, and job names that would break the protocols' lines, send nothing and say why.
TEST_F(UploadDialogTest, RefusesBeforeAnythingIsWritten)
{
    struct TCase
    {
        int Points;
        const char* JobText;
        const char* Message;
    };
    const TCase cases[] = {
        {0, "RILIEVO", "nulla da inviare"},
        {2, "A**B", "A**B"},
        {2, "A\nB", "a capo"},
        {2, "A\x1b" "B", "caratteri di controllo"},
    };
    mArea.SelectRecorder(kHandheldRecorder);
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.JobText);
        mTables.Coord().Items.clear();
        AddPoints(row.Points);
        mNotices.Clear();
        auto dialog = OpenDialog();
        dialog->JobList()->setEditText(QString::fromUtf8(row.JobText));
        dialog->UploadButton()->click();
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(row.Message)));
        EXPECT_EQ(mLink.OpenCount(), 0);
        EXPECT_EQ(dialog->PointCounter()->text(), QStringLiteral("0"));
        EXPECT_TRUE(LeftInTemp().isEmpty());
    }
}

// Protocol 46: the job goes out under its name with the data format's extension; the points are
// written into a private temporary file, which is gone afterwards.
TEST_F(UploadDialogTest, TheHandheldJobIsNamedWithTheFormatsExtensionAndTheFileIsGoneAfterwards)
{
    AddPoints(3);
    mArea.SelectRecorder(kHandheldRecorder);
    auto dialog = OpenDialog();
    dialog->JobList()->setEditText(QStringLiteral("RILIEVO.txt"));
    QStringList duringUpload;
    QFile::Permissions folderPermissions;
    mLink.OnWritten([&](std::string_view written) {
        mWrites.emplace_back(written);
        if (mWrites.size() == 1) {
            duringUpload = LeftInTemp();
            if (!duringUpload.isEmpty()) {
                folderPermissions = QFileInfo(mTemp.FilePath(duringUpload.front())).permissions();
                duringUpload += QDir(mTemp.FilePath(duringUpload.front())).entryList(QDir::Files);
            }
        }
        mLink.PeerSends("?\r\n", 10ms);
    });
    dialog->UploadButton()->click();

    ASSERT_GE(mWrites.size(), 3u);
    EXPECT_EQ(mWrites[0], "JOBS.SND\r\n");
    EXPECT_TRUE(mWrites[1].starts_with("RILIEVO.gsi**")) << mWrites[1];
    EXPECT_EQ(mWrites.back(), "\x1a\r\n");
    ASSERT_EQ(duringUpload.size(), 2) << duringUpload.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(duringUpload[0].startsWith(QStringLiteral("pelmora-")));
    EXPECT_TRUE(duringUpload[1].startsWith(QStringLiteral("gsi")) && duringUpload[1].endsWith(QStringLiteral(".tmp")))
        << duringUpload[1].toStdString();
    EXPECT_EQ(folderPermissions & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions()) << "only the user may enter the folder";
    EXPECT_TRUE(LeftInTemp().isEmpty()) << "the temporary file and its folder are removed";
    EXPECT_EQ(dialog->PointCounter()->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->LastJobName(), "RILIEVO.gsi");
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.Notices().front().text.toStdString();
    EXPECT_TRUE(dialog->UploadButton()->isEnabled());
}

// The instrument that refuses the job: the user is told, the file is gone all the same.
TEST_F(UploadDialogTest, ARefusedUploadIsToldAndTheFileIsGoneAllTheSame)
{
    AddPoints(2);
    mArea.SelectRecorder(kHandheldRecorder);
    auto dialog = OpenDialog();
    mLink.OnWritten([&](std::string_view) { mLink.PeerSends("NO\r\n", 10ms); });
    dialog->UploadButton()->click();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("invece di")));
    EXPECT_TRUE(LeftInTemp().isEmpty());
    EXPECT_EQ(dialog->PointCounter()->text(), QStringLiteral("2"));
}

// A point that does not fit the format: the writer says which, nothing is sent, nothing is left.
TEST_F(UploadDialogTest, APointThatDoesNotFitTheFormatSendsNothing)
{
    mTables.Coord().Add(Point("P1", 100.0, 200.0));
    mTables.Coord().Add(Point("P2", 1.0e15, 200.0));  // wider than any GSI word
    auto dialog = OpenDialog();
    dialog->UploadButton()->click();
    EXPECT_FALSE(mNotices.Notices().empty());
    EXPECT_EQ(mLink.OpenCount(), 0);
    EXPECT_TRUE(LeftInTemp().isEmpty());
}

// Two points counted, the third does not fit: while the writer's error is on screen the counter
// says that nothing was written, not the points counted before it.
TEST_F(UploadDialogTest, TheCounterSaysNothingWrittenWhileTheErrorIsShown)
{
    AddPoints(2);
    mTables.Coord().Add(Point("P3", 1.0e15, 200.0));  // wider than any GSI word
    auto dialog = OpenDialog();
    const TCounterAtNotice seen(dialog->PointCounter());
    dialog->UploadButton()->click();
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Error);
    EXPECT_EQ(seen.Counts, QStringList{QStringLiteral("0")}) << "the counter while the error is shown";
    EXPECT_EQ(dialog->PointCounter()->text(), QStringLiteral("0"));
    EXPECT_EQ(mLink.OpenCount(), 0);
}

// The user's Stop button, pressed the first time the writer lets pending events run.
class TStopWhileWriting final : public TEventPump
{
public:
    explicit TStopWhileWriting(QPushButton* stop) : mStop(stop) {}

    void ProcessEvents() override
    {
        if (!mPressed && mStop->isEnabled()) {
            mPressed = true;
            mStop->click();
        }
    }

    bool mPressed = false;

private:
    QPushButton* mStop;
};

// Stop pressed while the points are still being written into the file: nothing is sent.
TEST_F(UploadDialogTest, StopWhileThePointsAreWrittenSendsNothing)
{
    AddPoints(100000);  // long enough to write that the writer lets events run on the way
    auto dialog = OpenDialog();
    TStopWhileWriting stop(dialog->StopButton());
    const TScopedEventPump pump(stop);
    dialog->UploadButton()->click();

    ASSERT_TRUE(stop.mPressed) << "the writer let no events run";
    EXPECT_EQ(mLink.OpenCount(), 0) << "the line was not even opened";
    EXPECT_TRUE(mWrites.empty());
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("interrotto")));
    EXPECT_TRUE(LeftInTemp().isEmpty());
    EXPECT_TRUE(dialog->UploadButton()->isEnabled());
}

// While the points go out the dialog does not close; help leaves it open; Stop ends the upload.
TEST_F(UploadDialogTest, StaysOpenWhileBusyAndForHelp)
{
    AddPoints(40);
    auto dialog = OpenDialog();
    bool closedWhileBusy = true;
    bool stopEnabledWhileBusy = false;
    mLink.OnWritten([&](std::string_view written) {
        mWrites.emplace_back(written);
        if (mWrites.size() != 2)
            return;
        stopEnabledWhileBusy = dialog->StopButton()->isEnabled() && !dialog->ExitButton()->isEnabled();
        dialog->close();
        dialog->reject();
        closedWhileBusy = !dialog->isVisible();
        dialog->StopButton()->click();
    });
    dialog->UploadButton()->click();

    EXPECT_FALSE(closedWhileBusy);
    EXPECT_TRUE(stopEnabledWhileBusy);
    EXPECT_EQ(mWrites.size(), 2u) << "nothing more after Stop";
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("interrotto")));
    EXPECT_TRUE(LeftInTemp().isEmpty());
    EXPECT_TRUE(dialog->UploadButton()->isEnabled());
    EXPECT_FALSE(dialog->StopButton()->isEnabled());

    dialog->HelpButton()->click();
    EXPECT_TRUE(dialog->isVisible()) << "help does not close the dialog";
    dialog->ExitButton()->click();
    EXPECT_FALSE(dialog->isVisible());
}

// The upload on a real serial line, with a scripted instrument at its far end.
class UploadDialogPtyTest : public UploadDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mInstrument.Ready()) << mInstrument.Problem();
        mArea->SetSerialDevicePath(3, mInstrument.EngineEnd());
    }

    TPtyInstrument mInstrument;
};

// While the points go out, the job list's Delete cannot be pressed: a deletion would send its command
// into the middle of the upload and close the upload's line.
TEST_F(UploadDialogPtyTest, DeleteCannotBePressedWhileTheUploadRuns)
{
    AddPoints(2);
    mArea.SelectRecorder(103);
    auto dialog = std::make_unique<TfrmUpload>();
    dialog->SetForm();
    dialog->show();
    dialog->JobList()->setEditText(QStringLiteral("AREA1"));
    ASSERT_TRUE(dialog->DeleteJobButton()->isEnabled()) << "a named area may be deleted before the upload";
    TScriptedQuestion yes(true);
    mInstrument.Play({Expect("LI=AREA1\r\n"), PauseFor(1s), Send("*"), RecordUntil(">"), StaySilent()});
    std::optional<bool> deleteEnabledWhileBusy;
    QTimer user;
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!dialog->Busy() || deleteEnabledWhileBusy)
            return;
        deleteEnabledWhileBusy = dialog->DeleteJobButton()->isEnabled();
        dialog->DeleteJobButton()->click();
    });
    user.start();
    dialog->UploadButton()->click();
    user.stop();

    EXPECT_EQ(mInstrument.Finish(), "");
    ASSERT_TRUE(deleteEnabledWhileBusy.has_value()) << "the upload ran";
    EXPECT_FALSE(*deleteEnabledWhileBusy);
    EXPECT_TRUE(yes.Questions().empty()) << "no deletion was asked for";
    EXPECT_EQ(mInstrument.Recorded().find("KI="), std::string::npos) << mInstrument.Recorded();
    EXPECT_TRUE(mInstrument.Recorded().ends_with(">"));
    EXPECT_EQ(std::count(mInstrument.Recorded().begin(), mInstrument.Recorded().end(), '\n'), 2) << "both points";
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
    EXPECT_TRUE(dialog->DeleteJobButton()->isEnabled()) << "again once the upload is over";
}

}  // namespace
}  // namespace pelmora::test
