// The whole road of a download: the main window's Download command opens the download dialog, the
// instrument at the far end of a pseudo-terminal pair sends a GSI job, and the job appears in the
// field book and coordinate frames.

#include "transfer/PtyInstrument.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "platform/ApplicationEventPump.h"
#include "platform/CodePage.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/MainForm.h"
#include "shell/grid/ZRGrid.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/DownloadDialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Recorder 1 of the shipped table is a GSI recorder: its lines come as they are, EOT ends (protocol
// 27); format 1 is GSI-8.
constexpr int kGsiRecorder = 1;
constexpr int kGsi8Format = 1;
constexpr int kJobLines = 3;

// The first lines of a real GSI-8 job: measures with the instrument's own coordinates.
std::string GsiJob()
{
    QFile file(QStringLiteral(PELMORA_INSTRUMENT_SAMPLES "/leica_gsi/leica_gsi8_ertola.gsi"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::string job;
    for (int line = 0; line < kJobLines; ++line)
        job += file.readLine().trimmed().toStdString() + "\r\n";
    return job;
}

class DownloadRoadTest : public ::testing::Test
{
protected:
    DownloadRoadTest()
    {
        test::EnsureTestApplication();
        App().CaddArea = new TCaddArea(mProgramFolder.FilePath(QStringLiteral("Pelmora")));
        App().OvxFiles = new TOvxFiles;
        EXPECT_EQ(App().OvxFiles->Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        TRecorderRec& active = App().CaddArea->RecorderArray[kActiveRecorder];
        active.RecorderId = kGsiRecorder;
        active.FormatId = kGsi8Format;
        active.TransferEnabled = 1;
        active.RecorderName = "Kalvix GSI registratore";
        active.FormatName = "Kalvix GSI 8";
        active.ComPort = 2;
        App().CaddArea->SetSerialDevicePath(2, mInstrument.EngineEnd());
        App().CaddArea->SetLastFolderPath(mJobFolder.Path());
    }
    ~DownloadRoadTest() override
    {
        delete App().OvxFiles;
        App().OvxFiles = nullptr;
        delete App().CaddArea;
        App().CaddArea = nullptr;
    }

    test::TTempFolder mProgramFolder;
    test::TTempFolder mDataFolder;
    test::TTempFolder mJobFolder;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    test::TRecordingNotifier mNotices;
    TApplicationEventPump mPump;
    TScopedEventPump mPumpScope{mPump};
    test::TPtyInstrument mInstrument;
};

TEST_F(DownloadRoadTest, AJobFromTheInstrumentIsShownInTheFrames)
{
    ASSERT_TRUE(mInstrument.Ready()) << mInstrument.Problem();
    TfrmMiravo form;
    form.show();
    mInstrument.Play({test::Send(GsiJob() + "\x04"), test::StaySilent()});

    // The surveyor presses Load, waits for the job, then Exit.
    bool loaded = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmDownload*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->LoadButton()->click();
        loaded = !dialog->FileWritten().isEmpty();
        dialog->ExitButton()->click();
    });
    form.Action(TMainCommand::Download)->trigger();
    EXPECT_EQ(mInstrument.Finish(), "");
    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
    ASSERT_TRUE(loaded);

    ASSERT_EQ(App().FieldBook->Count(), kJobLines);
    ASSERT_EQ(App().Coord->Count(), kJobLines);
    EXPECT_FALSE(form.ImportedFileName().isEmpty());

    TZRGrid& fieldBook = *form.FieldBookFrame()->Grid();
    EXPECT_EQ(fieldBook.Rows(), kJobLines);
    EXPECT_EQ(fieldBook.Owner()->CellLoaded(4, 1).trimmed(), QStringLiteral("1")) << "point name";
    TZRGrid& coordinates = *form.CoordinatesFrame()->Grid();
    EXPECT_EQ(coordinates.Rows(), kJobLines);
    // 81..00+00515836: an easting of 515.836 m, shown with the decimals of the preferences.
    const QString easting = coordinates.Owner()->CellLoaded(4, 1);
    EXPECT_TRUE(easting.startsWith(QStringLiteral("515") + QLocale().decimalPoint() + QStringLiteral("836")))
        << easting.toStdString();
}

}  // namespace
}  // namespace pelmora
