// The whole road of a download: the main window's Download command opens the download dialog, the
// instrument at the far end of a pseudo-terminal pair sends a GSI job, and the job appears in the
// field book and coordinate frames.

#include "TransferRoadFixture.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/MainForm.h"
#include "shell/grid/ZRGrid.h"
#include "transfer/dialogs/DownloadDialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

namespace pelmora {
namespace {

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

using DownloadRoadTest = test::TransferRoadFixture;

TEST_F(DownloadRoadTest, AJobFromTheInstrumentIsShownInTheFrames)
{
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
    ExpectNoNotices();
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
