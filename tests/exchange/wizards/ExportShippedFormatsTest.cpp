// The instrument-file road of the export wizard with data formats of the shipped table, driven as a
// user drives it: a data format named "GSI 16" writes GSI-16 words (lines led by "*") however short the
// names and values of the points.

#include "exchange/wizards/ExportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "support/RecordingNotifier.h"
#include "support/ShippedProgram.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pelmora {
namespace {

class ExportShippedFormatsTest : public ::testing::Test
{
protected:
    ExportShippedFormatsTest()
    {
        test::EnsureTestApplication();
        mProgram.Area().SetLastFolderPath(mJobs.Path());
        mTables.Coord().Add(test::CoordRow("12", "MU", 1234.567, 4987.654, 12.345));
        mTables.Coord().Add(test::CoordRow("13", "", 1240.5, 4990.25, std::nullopt));
    }

    // Writes the table through the wizard with the data format of the shipped table; the file written.
    QByteArray ExportWith(int formatId, const QString& fileName)
    {
        TRecorderRec& active = mProgram.Area().RecorderArray[kActiveRecorder];
        active.FormatId = formatId;
        active.FileEnabled = 1;
        TfrmExport wizard(mMemory);
        wizard.SetForm(kExportInstrumentFile);
        wizard.show();
        auto* edit = wizard.findChild<QLineEdit*>(QStringLiteral("edtFileNameFileStrum"));
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return {};
        edit->selectAll();
        QTest::keyClicks(edit, mJobs.FilePath(fileName));
        wizard.findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        EXPECT_EQ(wizard.Result().Kind, TExportResultKind::InstrumentFile) << mNotices.AllTexts();
        return mJobs.Read(fileName);
    }

    test::TShippedProgram mProgram;
    test::TTempFolder mJobs;
    test::TInstalledTables mTables;
    test::TRecordingNotifier mNotices;
    TExportMemory mMemory;
};

TEST_F(ExportShippedFormatsTest, AFormatNamedGsi16WritesGsi16Words)
{
    const struct
    {
        int FormatId;
        const char* Name;
    } formats[] = {{2, "Kalvix GSI 16"}, {12, "Kalvix GSI 16 dislivelli ridotti"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.Name);
        const QList<QByteArray> lines =
            ExportWith(format.FormatId, QStringLiteral("rilievo%1.gsi").arg(format.FormatId)).split('\n');
        ASSERT_EQ(lines.size(), 3) << "two points and the end of the last line";
        EXPECT_EQ(lines[0], "*110001+0000000000000012 81..00+0000000001234567 82..00+0000000004987654 "
                            "83..00+0000000000012345 71....+00000000000000MU \r");
        EXPECT_TRUE(lines[1].startsWith("*110002+0000000000000013 ")) << lines[1].toStdString();
    }
    const QList<QByteArray> gsi8 = ExportWith(1, QStringLiteral("gsi8.gsi")).split('\n');
    EXPECT_TRUE(gsi8[0].startsWith("110001+00000012 ")) << "\"Kalvix GSI 8\" writes GSI-8 words";
}

}  // namespace
}  // namespace pelmora
