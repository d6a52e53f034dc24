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

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string_view>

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

// How the instrument of a line protocol is driven.
enum class TLineDialogue
{
    Acknowledged,  // protocol 2: ENQ, ACK per line
    Asked,         // protocol 10 without record formats: "?" per line
    Unanswered,    // plain lines
};

// Every line protocol of the table, and the end its instrument sends after a job: the plain-line
// codes take turns with the ends they share.
struct TLineProtocolRow
{
    int Protocol;
    TLineDialogue Dialogue;
    const char* End;
};

const TLineProtocolRow kLineProtocols[] = {
    {2, TLineDialogue::Acknowledged, "EOF\r\n"},
    {3, TLineDialogue::Unanswered, "END\r\n"},
    {7, TLineDialogue::Unanswered, "FINE\r\n"},
    {10, TLineDialogue::Asked, "\x1a"},
    {11, TLineDialogue::Unanswered, "@@@@@\r\n"},
    {12, TLineDialogue::Unanswered, "\x1a"},
    {13, TLineDialogue::Unanswered, "  END  \r\n"},
    {14, TLineDialogue::Unanswered, "FINE\n"},
    {15, TLineDialogue::Unanswered, "@@@@@@@@@@\r\n"},
    {16, TLineDialogue::Unanswered, "END\n"},
    {17, TLineDialogue::Unanswered, "\tFINE\t\r\n"},
    {18, TLineDialogue::Unanswered, "@@@@@,\r\n"},
    {19, TLineDialogue::Unanswered, "\x1a"},
    {20, TLineDialogue::Unanswered, "END\r\n"},
    {21, TLineDialogue::Unanswered, "\x03\r\n"},
    {22, TLineDialogue::Unanswered, "e\r\n"},
    {23, TLineDialogue::Unanswered, "FINE\r\n"},
    {24, TLineDialogue::Unanswered, "@@@@@\r\n"},
    {25, TLineDialogue::Unanswered, "\x1a"},
    {26, TLineDialogue::Unanswered, "END\r\n"},
    {33, TLineDialogue::Unanswered, "FINE\r\n"},
    {34, TLineDialogue::Unanswered, "@@@@@\r\n"},
    {35, TLineDialogue::Unanswered, "\x1a"},
    {40, TLineDialogue::Unanswered, "END\r\n"},
    {41, TLineDialogue::Unanswered, "FINE\r\n"},
    {42, TLineDialogue::Unanswered, ",,END,,\r\n"},
};

void PrintTo(const TLineProtocolRow& row, std::ostream* os)
{
    *os << "protocol " << row.Protocol;
}

// The recorder of the dialog tests' table that speaks a line protocol.
int LineProtocolRecorder(int protocol)
{
    return 200 + protocol;
}

std::vector<ovs::TMessageEntry> DialogMessages()
{
    std::vector<ovs::TMessageEntry> entries = DialogRecorderMessages(kProtocols);
    int index = static_cast<int>(std::size(kProtocols));
    for (const TLineProtocolRow& row : kLineProtocols)
        entries.push_back({11, ++index, DialogRecorderLine(LineProtocolRecorder(row.Protocol), row.Protocol, 0), {}});
    entries.push_back({10, 2, QStringLiteral("002 %1 45 00 1 0 *.txt").arg(QStringLiteral("Righe con etichetta"), -35), {}});
    entries.push_back({10, 3, QStringLiteral("003 %1 07 00 1 0 *.sdr").arg(QStringLiteral("SDR 33"), -35), {}});
    entries.push_back({10, 4, QStringLiteral("004 %1 09 00 1 0 *.txt").arg(QStringLiteral("Righe Num e P. a colonne"), -35), {}});
    entries.push_back({10, 5, QStringLiteral("005 %1 04 01 1 0 *.gsi").arg(QStringLiteral("GSI 16"), -35), {}});
    entries.push_back({10, 6, QStringLiteral("006 %1 31 00 1 0 *.txt").arg(QStringLiteral("Elenco coordinate"), -35), {}});
    entries.push_back({10, 7, QStringLiteral("007 %1 43 00 1 0 *.txt").arg(QStringLiteral("Elenco coordinate tabulato"), -35), {}});
    entries.push_back({10, 8, QStringLiteral("008 %1 02 01 1 0 *.dat").arg(QStringLiteral("Carte Psion"), -35), {}});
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

// The lines of a file, each with its line end (CR LF or LF), as an instrument sends them.
std::vector<std::string> LinesWithEnds(const QByteArray& bytes)
{
    std::vector<std::string> lines;
    for (qsizetype start = 0; start < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        lines.push_back(bytes.mid(start, end - start).toStdString());
        start = end;
    }
    return lines;
}

// The file a download stores from `bytes`: every line as it came, ended by CR LF, without the
// transmission marks `marks` that no line dialogue stores.
QByteArray StoredFile(const QByteArray& bytes, std::string_view marks = {})
{
    QByteArray stored;
    for (std::string line : LinesWithEnds(bytes)) {
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        std::erase_if(line, [&](char c) { return marks.find(c) != std::string_view::npos; });
        stored += QByteArray::fromStdString(line) + "\r\n";
    }
    return stored;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The instrument's side of a line protocol: a job of `job`'s lines, each with its own line end, then the
// end of the protocol. Protocol 2 is asked with ENQ and answers each line with ACK, protocol 10 answers
// each with "?", protocol 22 is started with US; the others send the job at once.
std::vector<TInstrumentStep> LineProtocolScript(const TLineProtocolRow& row, const QByteArray& job)
{
    std::vector<TInstrumentStep> script;
    if (row.Dialogue == TLineDialogue::Acknowledged)
        script.push_back(Expect("\x05"));
    if (row.Protocol == 22)
        script.push_back(Expect("\x1f"));
    if (row.Dialogue == TLineDialogue::Unanswered) {
        script.push_back(Send(job.toStdString() + row.End));
    } else {
        const char* answer = row.Dialogue == TLineDialogue::Acknowledged ? "\x06" : "?\r\n";
        for (const std::string& line : LinesWithEnds(job)) {
            script.push_back(Send(line));
            script.push_back(Expect(answer));
        }
        script.push_back(Send(row.End));
    }
    script.push_back(StaySilent());
    return script;
}

const TLineProtocolRow& LineProtocol(int protocol)
{
    const auto row = std::find_if(std::begin(kLineProtocols), std::end(kLineProtocols),
                                  [&](const TLineProtocolRow& r) { return r.Protocol == protocol; });
    return *row;
}

// A job received over a line dialogue reads as the instrument's own file: the lines are stored as they
// came (without a blank in front, tabs and words that hold an end mark kept, each line ended by CR LF)
// and without the dialogue's end mark, which no format reads.
class DownloadedJobTest : public DownloadDialogPtyTest
{
protected:
    // Downloads with recorder `recorderId` and data format `formatId` while the instrument plays
    // `script`: the file must be `stored` byte for byte, and the tables, the counters and the notices
    // must be what the instrument's own file `own` gives when it is read where the download puts it.
    void ExpectReadsAsOwnFile(int recorderId, int formatId, const QByteArray& own, const std::vector<TInstrumentStep>& script,
                              const QByteArray& stored)
    {
        mArea.SelectRecorder(recorderId, formatId);
        ClearSurveyData();
        auto dialog = OpenDialog();
        dialog->Engine().ReceiveLimit = 3s;  // a job that does not end costs little
        if (dialog->JobList()->isVisible()) {  // protocol 10: a job of the instrument's list is chosen
            dialog->JobList()->addItem(QStringLiteral("RILIEVO"), 1);
            dialog->JobList()->setCurrentIndex(0);
        }
        const QString target = dialog->TargetEdit()->text();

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

        mInstrument.Play(script);
        dialog->LoadButton()->click();
        EXPECT_EQ(mInstrument.Finish(), "");

        EXPECT_EQ(FirstDifference(FileBytes(target).toStdString(), stored.toStdString()), "") << "the file downloaded";
        EXPECT_EQ(mNotices.AllTexts(), expected.Notices);
        EXPECT_EQ(FirstDifference(TablesText(), expected.Tables), "") << "the tables";
        EXPECT_EQ(dialog->MeasureCounter()->text().toInt(), expected.Measures);
        EXPECT_EQ(dialog->PointCounter()->text().toInt(), expected.Points);
        EXPECT_EQ(dialog->FileWritten(), target);
    }
};

// Short jobs of our own in every data format family the instruments send as lines, each holding the
// other protocols' end marks as words ("GEOFONO", "TEOFILO", "FINE LOTTO", "END", "@@@@@") and blank
// separator lines; the SDR 33 job has its lines ended by LF alone, the tab list keeps its fields apart
// with tabs.
struct TJobRow
{
    const char* Name;
    int FormatId;
    const char* File;
};

const TJobRow kJobsWithEndWords[] = {
    {"GSI 8", 1, "gsi8_job_with_end_words.gsi"},
    {"GSI 16", 5, "gsi16_job_with_end_words.gsi"},
    {"SDR 33, LF line ends", 3, "sdr33_job_with_end_words_lf.sdr"},
    {"comma list", 6, "comma_list_with_end_words.txt"},
    {"tab list", 7, "tab_list_with_end_words.txt"},
};

class LineProtocolTableTest : public DownloadedJobTest, public ::testing::WithParamInterface<TLineProtocolRow>
{
};

// Every line protocol of the table, every job: the download ends at the protocol's own end and at no
// word of the data.
TEST_P(LineProtocolTableTest, ADownloadedJobReadsAsTheInstrumentsOwnFile)
{
    const TLineProtocolRow& row = GetParam();
    for (const TJobRow& job : kJobsWithEndWords) {
        SCOPED_TRACE(job.Name);
        const QByteArray own = FileBytes(QStringLiteral(PELMORA_TEST_DATA_DIR "/downloads/") + QLatin1String(job.File));
        ExpectReadsAsOwnFile(LineProtocolRecorder(row.Protocol), job.FormatId, own, LineProtocolScript(row, own),
                             StoredFile(own));
    }
}

INSTANTIATE_TEST_SUITE_P(Protocols, LineProtocolTableTest, ::testing::ValuesIn(kLineProtocols),
                         [](const ::testing::TestParamInfo<TLineProtocolRow>& info) {
                             return "P" + std::to_string(info.param.Protocol);
                         });

// Real jobs as the instruments wrote them: GSI 8 with CR LF, GSI 16 and SDR 33 with LF alone (the SDR
// job framed by STX and ETX, which no line dialogue stores), lines of fixed columns; acknowledged lines
// and plain lines.
TEST_F(DownloadedJobTest, ARealJobReadsAsTheInstrumentsOwnFile)
{
    struct TRow
    {
        const char* Name;
        int Protocol;
        int FormatId;
        QString File;
        std::string_view Marks;  // the transmission marks of the file
    };
    const QString gsi8 = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/leica_gsi8_ertola.gsi");
    const QString gsi16 = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/leica_gsi16_gurob.gsi");
    const QString sdr = QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/sokkia_sdr33.sdr");
    const QString columns = QStringLiteral(PELMORA_TEST_DATA_DIR "/otherlines/type9_columns.txt");
    const TRow rows[] = {
        {"acknowledged lines, GSI 8", 2, 1, gsi8, {}},      {"plain lines, GSI 8", 3, 1, gsi8, {}},
        {"acknowledged lines, GSI 16", 2, 5, gsi16, {}},    {"plain lines, GSI 16", 3, 5, gsi16, {}},
        {"acknowledged lines, SDR", 2, 3, sdr, "\x02\x03"}, {"plain lines, SDR", 3, 3, sdr, "\x02\x03"},
        {"plain lines of protocol 14, SDR", 14, 3, sdr, "\x02\x03"},
        {"acknowledged lines, columns", 2, 4, columns, {}}, {"plain lines, columns", 3, 4, columns, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QByteArray own = FileBytes(row.File);
        ExpectReadsAsOwnFile(LineProtocolRecorder(row.Protocol), row.FormatId, own,
                             LineProtocolScript(LineProtocol(row.Protocol), own), StoredFile(own, row.Marks));
    }
}

// A card file whose cards hold "EOF" in a code or a point ("GEOF", "TEOFILO"), sent over protocol 2,
// whose instruments end with a line "EOF" too: every card reaches the tables, and only the last line,
// the mark, is not stored.
TEST_F(DownloadedJobTest, CardsHoldingEofReachTheTables)
{
    const QByteArray own = FileBytes(QStringLiteral(PELMORA_TEST_DATA_DIR "/downloads/psion_cards_with_eof_words.dat"));
    const QByteArray cards = own.left(own.lastIndexOf("EOF"));  // the file's last line is the protocol's end
    ExpectReadsAsOwnFile(LineProtocolRecorder(2), 8, own, LineProtocolScript(LineProtocol(2), cards), StoredFile(cards));
    ASSERT_EQ(App().FieldBook->Count(), 2) << mNotices.AllTexts();
    EXPECT_EQ(QByteArray::fromStdString(App().FieldBook->Row(0).Code.Str()).trimmed(), "GEOF");
    EXPECT_EQ(QByteArray::fromStdString(App().FieldBook->Row(1).PointName.Str()).trimmed(), "TEOFILO");
    EXPECT_EQ(App().FieldBook->Row(1).TargetHeight.Value, 1.3) << "the card went on over its next line";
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
