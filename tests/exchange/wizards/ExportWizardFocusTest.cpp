// The export wizard on a real display, where the keyboard focus goes after the user pressed "Fine" and
// nothing was written: to the field the user has to change, not to the first field of the page.

#include "exchange/wizards/ExportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "support/RealDisplay.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pelmora {
namespace {

class ExportWizardFocusTest : public ::testing::Test
{
protected:
    ExportWizardFocusTest()
    {
        test::EnsureTestApplication();
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        TRecorderRec& active = mArea->RecorderArray[kActiveRecorder];
        active.FormatId = 1;
        active.FormatName = "Kalvix GSI 8";
        active.FileEnabled = 1;
        App().CaddArea = mArea.get();
        mTables.Coord().Add(test::CoordRow("P1", "MURO", 1000.0, 2000.0, 10.0));
    }
    ~ExportWizardFocusTest() override { App().CaddArea = nullptr; }

    test::TTempFolder mData;
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    test::TTempFolder mProgram;
    test::TTempFolder mJobs;
    std::unique_ptr<TCaddArea> mArea;
    test::TInstalledMessages mMessages{{{10, 1, QStringLiteral("001 %1 04 00 1 0 *.gsi").arg(QStringLiteral("Kalvix GSI 8"), -35), {}}}};
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    TExportMemory mMemory;
};

// The user clicks "Fine" with the mouse; the file exists and the user keeps it (No), or the text height
// of a DXF export is no number. The wizard stays, and the keyboard is where the mending is typed.
TEST_F(ExportWizardFocusTest, NothingWrittenPutsTheFocusOnTheFieldToChange)
{
    PELMORA_SKIP_WITHOUT_DISPLAY();
    const struct
    {
        const char* Name;
        int Kind;
        const char* FileField;
        const char* TextHeight;  // typed into the DXF text height; null: left as it is
        const char* Focus;       // the field that has the focus afterwards
    } cases[] = {
        {"instrument file kept", kExportInstrumentFile, "edtFileNameFileStrum", nullptr, "edtFileNameFileStrum"},
        {"DXF file kept", kExportDxf, "edtFileNameDXF", nullptr, "edtFileNameDXF"},
        {"DXF text height no number", kExportDxf, "edtFileNameDXF", "abc", "edtAText"},
    };
    mJobs.Write(QStringLiteral("rilievo.gsi"), "earlier\r\n");
    mJobs.Write(QStringLiteral("rilievo.dxf"), "earlier\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const test::TScriptedQuestion question(false);
        TfrmExport wizard(mMemory);
        wizard.SetForm(c.Kind);
        wizard.show();
        wizard.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
        auto* file = wizard.findChild<QLineEdit*>(QLatin1String(c.FileField));
        ASSERT_NE(file, nullptr);
        file->setText(mJobs.FilePath(c.Kind == kExportDxf ? QStringLiteral("rilievo.dxf") : QStringLiteral("rilievo.gsi")));
        if (c.TextHeight)
            wizard.findChild<QLineEdit*>(QStringLiteral("edtAText"))->setText(QLatin1String(c.TextHeight));
        auto* next = wizard.findChild<QPushButton*>(QStringLiteral("btnNext"));
        ASSERT_TRUE(next->isEnabled());

        QTest::mouseClick(next, Qt::LeftButton);

        ASSERT_TRUE(wizard.isVisible()) << "nothing written, the wizard stays";
        EXPECT_EQ(wizard.Result().Kind, TExportResultKind::Nothing);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName().toStdString(), c.Focus);
    }
}

}  // namespace
}  // namespace pelmora
