// The download dialog driven as a user drives it: its fields after SetForm, and whole downloads over a
// pseudo-terminal pair into the field book.

#include "transfer/PtyInstrument.h"
#include "transfer/dialogs/TransferDialogRecorders.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "platform/ApplicationEventPump.h"
#include "platform/AtomicSave.h"
#include "platform/MessageBoxNotifier.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedQuestion.h"
#include "support/ShownMessageBox.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"
#include "exchange/RecorderImport.h"
#include "transfer/KermitPacket.h"
#include "transfer/dialogs/DownloadDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace pelmora::test {
namespace {

using namespace std::chrono_literals;

struct TProtocolRow
{
    int Id;
    int Protocol;
    int SubOption;
    std::vector<const char*> Titles;  // the visible number titles, in order
    bool JobList;
    bool DeleteButton;
};

const TProtocolRow kProtocols[] = {
    {101, 2, 0, {}, false, false},
    {102, 1, 1, {"Numero del lavoro"}, false, false},
    {103, 1, 2, {"Lavoro"}, true, true},
    {104, 4, 0, {"Dal punto", "Al punto"}, false, false},
    {105, 5, 0, {"Lavoro", "Dal record", "Al record"}, false, false},
    {106, 10, 1, {"Lavori nello strumento"}, true, true},
    {107, 46, 0, {"Lavori nello strumento"}, true, false},
    {108, 27, 0, {}, false, false},
    {109, 41, 0, {}, false, false},
    {110, 32, 0, {}, false, false},
    {111, 3, 0, {}, false, false},
};

std::vector<ovs::TMessageEntry> DialogMessages()
{
    std::vector<ovs::TMessageEntry> entries = DialogRecorderMessages(kProtocols);
    entries.push_back({10, 2, QStringLiteral("002 %1 45 00 1 0 *.txt").arg(QStringLiteral("Righe con etichetta"), -35), {}});
    entries.push_back({10, 3, QStringLiteral("003 %1 07 00 1 0 *.sdr").arg(QStringLiteral("SDR 33"), -35), {}});
    entries.push_back({10, 4, QStringLiteral("004 %1 09 00 1 0 *.txt").arg(QStringLiteral("Righe Num e P. a colonne"), -35), {}});
    entries.push_back({19, 6, QStringLiteral("Errore durante la lettura del file"), {}});
    return entries;
}

class DownloadDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    DownloadDialogTest()
    {
        mArea->SetLastFolderPath(mJobs.Path());
        mArea.SelectRecorder(101);
    }

    std::unique_ptr<TfrmDownload> OpenDialog()
    {
        auto dialog = std::make_unique<TfrmDownload>();
        dialog->SetForm();
        dialog->show();
        return dialog;
    }

    TTempFolder mData;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    TTempFolder mJobs;
    TDialogArea mArea;
    TInstalledMessages mMessages{DialogMessages()};
    TInstalledTables mTables;
    TRecordingNotifier mNotices;
    TApplicationEventPump mPump;
    TScopedEventPump mPumpScope{mPump};
};

TEST_F(DownloadDialogTest, ShowsTheRecorderAndAFreeTargetName)
{
    mJobs.Write(QStringLiteral("Rilievo.gsi"), "x");
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->findChildren<QLineEdit*>().at(1)->text(), QStringLiteral("COM3:9600,E,7,1"));
    EXPECT_EQ(dialog->TargetEdit()->text(), mJobs.FilePath(QStringLiteral("Rilievo 1.gsi")));
    EXPECT_TRUE(dialog->LoadButton()->isEnabled());
    EXPECT_FALSE(dialog->AddToPrevious()->isVisible()) << "empty tables: nothing to add to";

    dialog->TargetEdit()->setText(mJobs.Path() + QStringLiteral("/"));
    EXPECT_FALSE(dialog->LoadButton()->isEnabled()) << "a folder without a file name";
    dialog->TargetEdit()->setText(mJobs.FilePath(QStringLiteral("manca/DATI.gsi")));
    EXPECT_FALSE(dialog->LoadButton()->isEnabled()) << "a folder that does not exist";
}

TEST_F(DownloadDialogTest, JobInputsFollowTheProtocol)
{
    for (const TProtocolRow& row : kProtocols) {
        mArea.SelectRecorder(row.Id);
        auto dialog = OpenDialog();
        std::vector<QString> titles;
        for (int i = 0; i < 3; ++i)
            if (dialog->ValueTitle(i)->isVisible() && !(row.JobList && i == 0))
                titles.push_back(dialog->ValueTitle(i)->text());
        if (row.JobList) {
            ASSERT_TRUE(dialog->ValueTitle(0)->isVisible()) << row.Id;
            EXPECT_EQ(dialog->ValueTitle(0)->text(), QString::fromUtf8(row.Titles.at(0))) << row.Id;
            EXPECT_FALSE(dialog->Value(0)->isVisible()) << row.Id;
        } else {
            ASSERT_EQ(titles.size(), row.Titles.size()) << row.Id;
            for (std::size_t i = 0; i < titles.size(); ++i) {
                EXPECT_EQ(titles[i], QString::fromUtf8(row.Titles[i])) << row.Id;
                EXPECT_EQ(dialog->Value(int(i))->value(), 1) << row.Id;
            }
        }
        EXPECT_EQ(dialog->JobList()->isVisible(), row.JobList) << row.Id;
        EXPECT_EQ(dialog->DeleteJobButton()->isVisible(), row.DeleteButton) << row.Id;
        EXPECT_EQ(dialog->LoadButton()->isEnabled(), !row.JobList) << row.Id << ": a job must be chosen first";
    }
}

TEST_F(DownloadDialogTest, AJobFromTheInstrumentNamesOnlyTheFile)
{
    mArea.SelectRecorder(103);
    auto dialog = OpenDialog();
    dialog->JobList()->addItem(QStringLiteral("A/B\\fuori"), 0);
    dialog->JobList()->setCurrentIndex(0);
    EXPECT_EQ(dialog->TargetEdit()->text(), mJobs.FilePath(QStringLiteral("A_B_fuori.gsi")));
    EXPECT_TRUE(dialog->LoadButton()->isEnabled());
}

// A GSI measure as an instrument sends it.
constexpr char kGsiMeasure[] = "110001+00000A12 21.322+12345678 22.322+09876543 31..00+00012345 ";

class DownloadDialogPtyTest : public DownloadDialogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mInstrument.Ready()) << mInstrument.Problem();
        mArea->SetSerialDevicePath(3, mInstrument.EngineEnd());
    }

    // The GSI job as an instrument of protocol 27 sends it: the lines as they are, then EOT.
    static std::vector<TInstrumentStep> GsiJobScript()
    {
        QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/gsi8_subtype0_code_carried.gsi"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return {Send(file.readAll().toStdString() + "\x04"), StaySilent()};
    }

    // A job of tagged lines as an instrument of protocol 41 sends it with this data format: each line
    // with its check character after ENQ or ACK; no end mark. One measure.
    static std::vector<TInstrumentStep> TaggedJobScript(bool sends)
    {
        std::vector<TInstrumentStep> script{Expect("\x05")};
        if (sends) {
            QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/keyword/tagged_check_characters.txt"));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.isEmpty())
                    continue;
                script.push_back(Send(line.toStdString() + "\n"));
                script.push_back(Expect("\x06"));
            }
        }
        script.push_back(StaySilent());
        return script;
    }

    TPtyInstrument mInstrument;
};

TEST_F(DownloadDialogPtyTest, LoadReceivesTheJobAndReadsItIntoTheTables)
{
    mArea.SelectRecorder(108);
    auto dialog = OpenDialog();
    mInstrument.Play(GsiJobScript());
    dialog->LoadButton()->click();
    EXPECT_EQ(mInstrument.Finish(), "");

    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
    ASSERT_EQ(App().FieldBook->Count(), 2) << "the job was read";
    EXPECT_EQ(App().FieldBook->Row(0).Hz.Value, 123.45678);
    EXPECT_EQ(dialog->MeasureCounter()->text().toInt(), App().FieldBook->Count());
    EXPECT_EQ(dialog->FileWritten(), dialog->TargetEdit()->text());
    EXPECT_TRUE(dialog->LoadButton()->isEnabled());
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
    EXPECT_TRUE(dialog->AddToPrevious()->isVisible());
    dialog->ExitButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// After Stop, what came before it is read into the tables, and the user is told that the job may be
// incomplete; meanwhile the dialog does not close.
TEST_F(DownloadDialogPtyTest, AStoppedTransferReadsWhatCameAndTheDialogStaysOpenWhileBusy)
{
    App().FieldBook->Add(TFieldBookRec{});
    auto dialog = OpenDialog();
    dialog->AddToPrevious()->setChecked(false);
    mInstrument.Play({Expect("\x05"), Send(std::string(kGsiMeasure) + "\r\n"), Expect("\x06"), StaySilent()});
    bool closedWhileBusy = true;
    QTimer::singleShot(400ms, dialog.get(), [&] {
        dialog->close();
        dialog->reject();
        closedWhileBusy = !dialog->isVisible();
        dialog->StopButton()->click();
    });
    dialog->LoadButton()->click();
    EXPECT_EQ(mInstrument.Finish(), "");

    EXPECT_FALSE(closedWhileBusy);
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(App().FieldBook->Count(), 1) << "the tables hold what came, in place of the previous job";
    EXPECT_EQ(App().FieldBook->Row(0).Hz.Value, 123.45678);
    EXPECT_EQ(dialog->MeasureCounter()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->FileWritten(), dialog->TargetEdit()->text());
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("interrotto"))) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("possono essere incompleti"))) << mNotices.AllTexts();
    dialog->ExitButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

// A transfer that put nothing in place leaves the tables as they were, also when an older file of the
// target's name is there.
TEST_F(DownloadDialogPtyTest, AnOlderFileOfTheNameIsNotReadAfterAFailedTransfer)
{
    auto dialog = OpenDialog();
    mJobs.Write(QFileInfo(dialog->TargetEdit()->text()).fileName(), QByteArray(kGsiMeasure) + "\r\n");
    dialog->Engine().ReceiveLimit = 300ms;
    TScriptedQuestion overwrite(true);
    mInstrument.Play({Expect("\x05"), StaySilent()});
    dialog->LoadButton()->click();
    EXPECT_EQ(mInstrument.Finish(), "");
    EXPECT_EQ(App().FieldBook->Count(), 0);
    EXPECT_TRUE(dialog->FileWritten().isEmpty());
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("non ha risposto"))) << mNotices.AllTexts();
}

// Protocol 2 answers each line with ACK; the lines are stored as the instrument sent them, so a GSI job
// reaches the tables.
TEST_F(DownloadDialogPtyTest, AProtocolTwoJobInGsiReachesTheTables)
{
    auto dialog = OpenDialog();
    dialog->AddToPrevious()->setChecked(false);
    QFile file(QStringLiteral(PELMORA_TEST_DATA_DIR "/gsi/gsi8_subtype0_code_carried.gsi"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<TInstrumentStep> script{Expect("\x05")};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        script.push_back(Send(line.toStdString() + "\n"));
        script.push_back(Expect("\x06"));
    }
    script.push_back(Send("EOF\r\n"));
    script.push_back(StaySilent());
    mInstrument.Play(script);
    dialog->LoadButton()->click();
    EXPECT_EQ(mInstrument.Finish(), "");

    ASSERT_EQ(App().FieldBook->Count(), 2) << mNotices.AllTexts();
    EXPECT_EQ(App().FieldBook->Row(0).Hz.Value, 123.45678);
    EXPECT_EQ(dialog->MeasureCounter()->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->FileWritten(), dialog->TargetEdit()->text());
    QFile written(dialog->FileWritten());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("110001+00000A12 ")) << "no blank in front of the instrument's line";
}

// The rows of both tables, one a line, with every value a read fills: what a read put into them.
std::string TablesText()
{
    const auto value = [](bool valid, double v) { return valid ? QString::number(v, 'g', 15).toStdString() : "-"; };
    std::string text;
    for (int i = 0; i < App().FieldBook->Count(); ++i) {
        const TFieldBookRec& row = App().FieldBook->Row(i);
        text += "M " + std::to_string(row.Kind) + " [" + row.StationName.Str() + "] [" + row.PointName.Str() + "] [" +
                row.Code.Str() + "]";
        for (const TOptReal* v : {&row.InstrumentHeight, &row.Hz, &row.V, &row.HorizDist, &row.SlopeDist,
                                  &row.HeightDiff, &row.TargetHeight, &row.TargetZ, &row.SlopeDist2})
            text += " " + value(v->Valid, v->Value);
        text += " [" + row.Description.Str() + "]\n";
    }
    for (int i = 0; i < App().Coord->Count(); ++i) {
        const TCoordRec& row = App().Coord->Row(i);
        text += "P [" + row.StationName.Str() + "] [" + row.PointName.Str() + "] [" + row.Code.Str() + "] " +
                value(true, row.Point.X) + " " + value(true, row.Point.Y) + " " + value(row.Point.HasZ, row.Point.Z) +
                " [" + row.Description.Str() + "]\n";
    }
    return text;
}

// Where two texts of many lines part: the first line that differs, "" when they are the same.
std::string FirstDifference(const std::string& actual, const std::string& expected)
{
    const QList<QByteArray> got = QByteArray::fromStdString(actual).split('\n');
    const QList<QByteArray> wanted = QByteArray::fromStdString(expected).split('\n');
    for (qsizetype i = 0; i < std::max(got.size(), wanted.size()); ++i) {
        const QByteArray a = i < got.size() ? got[i] : QByteArray("<none>");
        const QByteArray b = i < wanted.size() ? wanted[i] : QByteArray("<none>");
        if (a != b)
            return "line " + std::to_string(i + 1) + ": " + ::testing::PrintToString(a.toStdString()) + " instead of " +
                   ::testing::PrintToString(b.toStdString());
    }
    return {};
}

// What a read of a recorder file leaves: the tables, the counters and what the user was told.
struct TReadResult
{
    std::string Tables;
    int Measures = 0;
    int Points = 0;
    std::string Notices;
};

// The lines of a file, without their line ends.
std::vector<std::string> FileLines(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines.push_back(line.toStdString());
    }
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// The lines as an instrument sends them, each ended by CR LF: answered one by one with ACK and ended by
// "EOF" (protocol 2), or all at once and ended by "END" (plain lines).
std::vector<TInstrumentStep> JobScript(const std::vector<std::string>& lines, bool acknowledged)
{
    std::vector<TInstrumentStep> script;
    if (acknowledged) {
        script.push_back(Expect("\x05"));
        for (const std::string& line : lines) {
            script.push_back(Send(line + "\r\n"));
            script.push_back(Expect("\x06"));
        }
        script.push_back(Send("EOF\r\n"));
    } else {
        std::string job;
        for (const std::string& line : lines)
            job += line + "\r\n";
        script.push_back(Send(job + "END\r\n"));
    }
    script.push_back(StaySilent());
    return script;
}

// A job downloaded over a line dialogue reads as the instrument's own file: the lines are stored as
// they came, without a blank in front (columns stay where they are) and without the dialogue's end
// mark, which no format reads. The acknowledged lines of protocol 2 and plain lines, in GSI (a real
// job), in SDR 33 (a real job in fixed columns) and in lines of fixed columns, each against the same
// file read straight from the disk.
TEST_F(DownloadDialogPtyTest, ADownloadedJobReadsAsTheInstrumentsOwnFile)
{
    struct TRow
    {
        const char* Name;
        int RecorderId;  // 101: protocol 2; 111: plain lines
        int FormatId;
        QString File;
    };
    const QString gsi = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/leica_gsi8_ertola.gsi");
    const QString sdr = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/sokkia_sdr33.sdr");
    const QString columns = QStringLiteral(PELMORA_TEST_DATA_DIR "/otherlines/type9_columns.txt");
    const TRow rows[] = {
        {"acknowledged lines, GSI", 101, 1, gsi},     {"plain lines, GSI", 111, 1, gsi},
        {"acknowledged lines, SDR", 101, 3, sdr},     {"plain lines, SDR", 111, 3, sdr},
        {"acknowledged lines, columns", 101, 4, columns}, {"plain lines, columns", 111, 4, columns},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        QFile file(row.File);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray own = file.readAll();
        mArea.SelectRecorder(row.RecorderId, row.FormatId);
        ClearSurveyData();
        auto dialog = OpenDialog();
        const QString target = dialog->TargetEdit()->text();

        // The instrument's own file, read where the download puts it.
        mNotices.Clear();
        ASSERT_TRUE(SaveFileAtomically(target, own));
        TReadResult expected;
        ImportRecorderFile(target, App().CaddArea->RecorderArray, true, expected.Measures, expected.Points);
        expected.Tables = TablesText();
        expected.Notices = mNotices.AllTexts();
        ASSERT_GT(expected.Measures + expected.Points, 0) << expected.Notices;
        ASSERT_TRUE(QFile::remove(target));
        ClearSurveyData();
        mNotices.Clear();

        const std::vector<std::string> lines = FileLines(own);
        mInstrument.Play(JobScript(lines, row.RecorderId == 101));
        dialog->LoadButton()->click();
        EXPECT_EQ(mInstrument.Finish(), "");

        std::string stored;  // the lines as they came: the dialogues keep no control bytes
        for (const std::string& line : lines) {
            for (const char c : line)
                if (static_cast<unsigned char>(c) > 31)
                    stored += c;
            stored += "\r\n";
        }
        QFile written(target);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(FirstDifference(written.readAll().toStdString(), stored), "") << "the file downloaded";
        EXPECT_EQ(mNotices.AllTexts(), expected.Notices);
        EXPECT_EQ(FirstDifference(TablesText(), expected.Tables), "") << "the tables";
        EXPECT_EQ(dialog->MeasureCounter()->text().toInt(), expected.Measures);
        EXPECT_EQ(dialog->PointCounter()->text().toInt(), expected.Points);
        EXPECT_EQ(dialog->FileWritten(), target);
    }
}

// Protocol 41 has no end mark: a job ended by the instrument's silence or by Stop is whole and is read
// into the tables; an instrument that sent nothing is reported as such.
TEST_F(DownloadDialogPtyTest, AJobWithoutEndMarkEndsBySilenceOrStop)
{
    struct TRow
    {
        const char* Name;
        bool Sends;
        bool StopAfterTheLastLine;  // else the instrument's silence ends the job
        int Measures;
        const char* Notice;  // part of the one notice shown, "" none
    };
    const TRow rows[] = {
        {"nothing sent", false, false, 0, "non ha inviato alcun dato"},
        {"silence after the job", true, false, 1, ""},
        {"Stop after the job", true, true, 1, ""},
    };
    mArea.SelectRecorder(109, 2);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        mNotices.Clear();
        auto dialog = OpenDialog();
        dialog->AddToPrevious()->setChecked(false);
        dialog->Engine().ReceiveLimit = row.StopAfterTheLastLine ? std::chrono::milliseconds(10min) : 300ms;
        mInstrument.Play(TaggedJobScript(row.Sends));
        QTimer stopAfterTheLastLine;
        stopAfterTheLastLine.setInterval(10);
        QObject::connect(&stopAfterTheLastLine, &QTimer::timeout, [&] {
            if (!dialog->LastLine()->text().startsWith(QStringLiteral("RTD:")))
                return;
            stopAfterTheLastLine.stop();
            dialog->StopButton()->click();
        });
        if (row.StopAfterTheLastLine)
            stopAfterTheLastLine.start();
        dialog->LoadButton()->click();
        const std::string failures = mInstrument.Finish();
        if (!row.StopAfterTheLastLine) {  // Stop may come before the last line's ACK leaves
            EXPECT_EQ(failures, "");
        }

        EXPECT_EQ(App().FieldBook->Count(), row.Measures);
        EXPECT_EQ(dialog->MeasureCounter()->text().toInt(), row.Measures);
        EXPECT_EQ(dialog->FileWritten().isEmpty(), row.Measures == 0);
        if (*row.Notice == 0) {
            for (const auto& notice : mNotices.Notices())
                ADD_FAILURE() << notice.text.toStdString();
        } else {
            EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(row.Notice)));
        }
    }
}

// A notifier that fails on its first notice as a machine out of memory would, then passes the rest on.
class TOutOfMemoryOnce final : public TNotifier
{
public:
    explicit TOutOfMemoryOnce(TNotifier& next) : mNext(next) {}

    void Notify(TNoticeKind kind, const QString& text) override
    {
        if (!mFailed) {
            mFailed = true;
            throw std::bad_alloc();
        }
        mNext.Notify(kind, text);
    }

private:
    TNotifier& mNext;
    bool mFailed = false;
};

// An exception while Load runs (here: no memory left to tell that the instrument fell silent) is
// shown, and the dialog is no longer busy: Stop is off, Exit and Escape close it again.
TEST_F(DownloadDialogPtyTest, AnExceptionDuringLoadLeavesTheDialogClosable)
{
    auto dialog = OpenDialog();
    dialog->Engine().ReceiveLimit = 300ms;
    mInstrument.Play({Expect("\x05"), StaySilent()});
    TOutOfMemoryOnce outOfMemory(mNotices);
    const TScopedNotifier failing(outOfMemory);
    EXPECT_NO_THROW(dialog->LoadButton()->click());
    EXPECT_EQ(mInstrument.Finish(), "");

    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("bad_alloc"))) << mNotices.AllTexts();
    EXPECT_FALSE(dialog->Busy());
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
    EXPECT_TRUE(dialog->LoadButton()->isEnabled());
    ASSERT_TRUE(dialog->ExitButton()->isEnabled());
    dialog->ExitButton()->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// While the job list is fetched the dialog is busy as during a download: Stop ends the listing (the
// entries that came stay in the list), and the dialog does not close meanwhile.
TEST_F(DownloadDialogPtyTest, StopEndsAJobListing)
{
    mArea.SelectRecorder(103);
    auto dialog = OpenDialog();
    dialog->Engine().ReceiveLimit = 5s;
    mInstrument.Play({Expect("OMC\r\n"), Send("JOB=ALFA\r\n"), PauseFor(2s), Send("JOB=BETA\r\n"), StaySilent()});
    bool stopEnabled = false;
    bool exitEnabled = true;
    bool closedWhileBusy = true;
    QTimer::singleShot(300ms, dialog.get(), [&] {
        stopEnabled = dialog->StopButton()->isEnabled();
        exitEnabled = dialog->ExitButton()->isEnabled();
        dialog->close();
        dialog->reject();
        closedWhileBusy = !dialog->isVisible();
        dialog->StopButton()->click();
    });
    dialog->JobList()->showPopup();
    dialog->JobList()->hidePopup();
    EXPECT_EQ(mInstrument.Finish(), "");

    EXPECT_TRUE(stopEnabled);
    EXPECT_FALSE(exitEnabled);
    EXPECT_FALSE(closedWhileBusy);
    ASSERT_EQ(dialog->JobList()->count(), 1) << "the listing ended at Stop, before the second job came";
    EXPECT_EQ(dialog->JobList()->itemText(0), QStringLiteral("ALFA (Job)"));
    EXPECT_FALSE(dialog->StopButton()->isEnabled());
    EXPECT_TRUE(dialog->ExitButton()->isEnabled());
    EXPECT_TRUE(dialog->JobList()->isEnabled());
    EXPECT_TRUE(mNotices.Notices().empty()) << mNotices.AllTexts();
}

// What a Kermit peer puts into its error packet reaches the user as plain text, never as rich text
// with a live link.
TEST_F(DownloadDialogPtyTest, AKermitPeersErrorIsShownAsPlainText)
{
    mArea.SelectRecorder(110);
    auto dialog = OpenDialog();
    const std::string error = "<a href=\"file:///etc/passwd\">Disco pieno</a>";
    mInstrument.Play({Send(kermit::EncodePacket({0, 'E', error}, 1) + "\r"), StaySilent()});
    TMessageBoxNotifier boxes;
    const TScopedNotifier shownInBoxes(boxes);

    const std::vector<TShownMessageBox> shown = CaptureMessageBoxes([&] { dialog->LoadButton()->click(); });
    mInstrument.Finish();

    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().Text.contains(QString::fromStdString(error))) << shown.front().Text.toStdString();
    for (const TShownMessageBox& box : shown)
        EXPECT_EQ(box.Format, Qt::PlainText) << box.Text.toStdString();
    EXPECT_TRUE(dialog->FileWritten().isEmpty());
}

// A handheld's reply is shown as it came, as plain text.
TEST_F(DownloadDialogPtyTest, AHandheldsReplyIsShownAsPlainText)
{
    mArea.SelectRecorder(107);
    auto dialog = OpenDialog();
    dialog->JobList()->addItem(QStringLiteral("RILIEVO"), 0);
    dialog->JobList()->setCurrentIndex(0);
    const std::string reply = "<b>NO</b> <a href=\"http://x\">aiuto</a>";
    mInstrument.Play({Expect("JOBS.RCV\r\n"), Send(reply + "\r\n"), StaySilent()});
    TMessageBoxNotifier boxes;
    const TScopedNotifier shownInBoxes(boxes);

    const std::vector<TShownMessageBox> shown = CaptureMessageBoxes([&] { dialog->LoadButton()->click(); });
    EXPECT_EQ(mInstrument.Finish(), "");

    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().Text.contains(QString::fromStdString(reply))) << shown.front().Text.toStdString();
    for (const TShownMessageBox& box : shown)
        EXPECT_EQ(box.Format, Qt::PlainText) << box.Text.toStdString();
}

}  // namespace
}  // namespace pelmora::test
