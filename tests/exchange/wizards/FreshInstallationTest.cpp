// A fresh installation: an empty data folder, the message file the build ships and the recorder
// configuration the program starts with. With it the import wizard reads a handheld job file of ours,
// and the download dialog copies one from the handheld's folder and reads it.

#include "transfer/ShippedTables.h"

#include "exchange/wizards/ImportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "platform/ApplicationEventPump.h"
#include "recorder/WendakJobFile.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"
#include "transfer/RecorderDefaults.h"
#include "transfer/dialogs/DownloadDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <utility>

namespace pelmora::test {
namespace {

class FreshInstallationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    FreshInstallationTest()
    {
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        App().CaddArea = mArea.get();
        mShippedOpened = mShipped.Open(ShippedMessageFile()) == kOvxReady;
        App().OvxFiles = &mShipped;
    }
    ~FreshInstallationTest() override
    {
        App().OvxFiles = nullptr;
        App().CaddArea = nullptr;
    }

    // The recorder configuration of a program started with an empty data folder.
    void SetUp() override
    {
        ASSERT_TRUE(mShippedOpened) << ShippedMessageFile().toStdString();
        ASSERT_TRUE(QDir(mData.Path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        mArea->LoadCfg();
        SetDefaultRecorder(*mArea);
        ASSERT_EQ(mArea->RecorderArray[kActiveRecorder].RecorderId, kDefaultRecorderId);
        ASSERT_EQ(mArea->RecorderArray[kActiveRecorder].FormatId, kDefaultFormatId);
    }

    // Writes a job of three points with this program's writer; the tables are left empty.
    void WriteJob(const QString& fileName)
    {
        TCoordRec row;
        InitCoordRec(row);
        for (const auto& [name, x] : {std::pair{"100", 1010.0}, std::pair{"101", 2020.0}, std::pair{"102", 3030.0}}) {
            row.PointName = name;
            row.Point = {x, 2000.0, true, 50.0};
            row.Description = "Picchetto";
            mTables.Coord().Add(row);
        }
        int written = 0;
        ASSERT_TRUE(WriteWendakJob(fileName, written));
        mTables.Coord().Items.clear();
    }

    void ExpectTheJobInTheTables()
    {
        ASSERT_EQ(mTables.Coord().Count(), 3);
        EXPECT_EQ(TrimBlanks(mTables.Coord().Row(2).PointName.View()), "102");
        EXPECT_EQ(mTables.Coord().Row(2).Point.X, 3030.0);
        EXPECT_EQ(TrimBlanks(mTables.Coord().Row(0).Description.View()), "Picchetto");
    }

    template <typename T>
    static T* Control(const QWidget& form, const char* name)
    {
        T* control = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    TTempFolder mData;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    TTempFolder mProgram;
    TTempFolder mJobs;
    std::unique_ptr<TCaddArea> mArea;
    TOvxFiles mShipped;
    bool mShippedOpened = false;
    TInstalledTables mTables;
    TRecordingNotifier mNotices;
};

TEST_F(FreshInstallationTest, TheImportWizardReadsAJobFileOfOurs)
{
    const QString job = mJobs.FilePath(QStringLiteral("Rilievo.kdl"));
    WriteJob(job);

    TfrmImport wizard;
    wizard.SetForm(kImportInstrumentFile | kImportAscii | kImportDxf);
    wizard.show();
    Control<QPushButton>(wizard, "btnNext")->click();
    ASSERT_EQ(wizard.Page(), TfrmImport::kInstrumentPage);
    Control<QLineEdit>(wizard, "edtFileName")->setText(job);
    Control<QPushButton>(wizard, "btnNext")->click();

    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    ExpectTheJobInTheTables();
}

// The default recorder reaches the handheld through its folder: the job list shows its job files, and
// the chosen one is copied and read.
TEST_F(FreshInstallationTest, TheDownloadDialogCopiesAJobFromTheHandheldAndReadsIt)
{
    TTempFolder handheld;
    ASSERT_TRUE(QDir(handheld.Path()).mkpath(QStringLiteral("TRIMBLE DATA")));
    WriteJob(handheld.FilePath(QStringLiteral("TRIMBLE DATA/RILIEVO.DC")));
    mArea->HandheldFolder = handheld.Path();
    mArea->SetLastFolderPath(mJobs.Path());

    TApplicationEventPump pump;
    TScopedEventPump pumpScope(pump);
    TfrmDownload dialog;
    dialog.SetForm();
    dialog.show();
    dialog.FillJobList();
    ASSERT_EQ(dialog.JobList()->count(), 1);
    dialog.JobList()->setCurrentIndex(0);
    const QString target = dialog.TargetEdit()->text();
    EXPECT_EQ(QFileInfo(target).absolutePath(), QDir(mJobs.Path()).absolutePath());
    EXPECT_EQ(QFileInfo(target).suffix(), QStringLiteral("kdl")) << "the extension of the job file's format";
    dialog.LoadButton()->click();

    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
    EXPECT_EQ(dialog.FileWritten(), target);
    EXPECT_EQ(dialog.PointCounter()->text(), QStringLiteral("3"));
    ExpectTheJobInTheTables();
}


// A file plainly not of the data format a fresh installation starts with (the handheld's job file),
// imported as the user does: the user is told the file does not look of the chosen data format and where
// the instrument's format is chosen; the tables stay empty and the wizard stays on its page.
TEST_F(FreshInstallationTest, AFileOfAnotherFormatIsToldWithWhereToChooseTheFormat)
{
    const QString gsi = mJobs.Write(QStringLiteral("rilievo.gsi"),
                                    "110001+00000012 21.324+12345678 22.324+09876543 31..00+00012345 \r\n"
                                    "110002+00000013 21.324+22345678 22.324+09976543 31..00+00022345 \r\n");
    TfrmImport wizard;
    wizard.SetForm(kImportInstrumentFile);
    wizard.show();
    ASSERT_EQ(wizard.Page(), TfrmImport::kInstrumentPage);
    Control<QLineEdit>(wizard, "edtFileName")->setText(gsi);
    Control<QPushButton>(wizard, "btnNext")->click();

    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.Page(), TfrmImport::kInstrumentPage);
    EXPECT_EQ(mTables.FieldBook().Count() + mTables.Coord().Count(), 0);
    ASSERT_EQ(mNotices.Notices().size(), 1u) << mNotices.AllTexts();
    EXPECT_EQ(mNotices.Notices()[0].kind, TNoticeKind::Error);
    EXPECT_EQ(mNotices.Notices()[0].text,
              QStringLiteral("Il file non sembra nel formato dati scelto: non è un lavoro del palmare: non contiene "
                             "alcun blocco leggibile\nIl formato dati dello strumento si sceglie dal menu Registratore "
                             "> Setup."));
}

}  // namespace
}  // namespace pelmora::test
