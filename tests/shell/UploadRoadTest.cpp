// The whole road of an upload and back: coordinates in the table, the main window's Upload command,
// the upload dialog sends them to an instrument at the far end of a pseudo-terminal pair, which keeps
// the job; then a download of that job reads the same points back into the tables.

#include "TransferRoadFixture.h"

#include "model/Coord.h"
#include "model/FieldBook.h"
#include "platform/CodePage.h"
#include "shell/CoordFrame.h"
#include "shell/MainForm.h"
#include "shell/grid/ZRGrid.h"
#include "support/ShownMessageBox.h"
#include "transfer/dialogs/DownloadDialog.h"
#include "transfer/dialogs/UploadDialog.h"

#include "model/ZrPanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cmath>

namespace pelmora {
namespace {

struct TSurveyPoint
{
    const char* Name;
    const char* Code;
    double East;
    double North;
    double Height;
};

// Points of a stake-out, to the millimetre the data format carries.
const TSurveyPoint kPoints[] = {
    {"101", "PALO", 1523.456, 2876.012, 102.345},
    {"102", "SPIG", 1530.001, 2880.999, 101.5},
    {"STAZ1", "ST", 1500.0, 2850.25, 99.001},
};

TCoordRec Row(const TSurveyPoint& point)
{
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = point.Name;
    rec.Code = point.Code;
    rec.Point = {point.East, point.North, true, point.Height};
    return rec;
}

std::string WithoutTrailingBlanks(std::string_view text)
{
    return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// The modal dialog the command opened, once it is up.
template <typename TDialog>
void WhenOpen(const std::function<void(TDialog&)>& act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

using UploadRoadTest = test::TransferRoadFixture;

TEST_F(UploadRoadTest, PointsSentToTheInstrumentComeBackFromIt)
{
    TfrmMiravo form;
    form.show();
    for (const TSurveyPoint& point : kPoints)
        App().Coord->Add(Row(point));
    form.CoordinatesFrame()->RefreshCoordinates();
    ASSERT_TRUE(form.Action(TMainCommand::Upload)->isEnabled());

    // The surveyor presses Upload, waits for the points to go, then Exit; the instrument keeps the job.
    mInstrument.Play({test::RecordUntil("\x04\r\n"), test::StaySilent()});
    QString written;
    WhenOpen<TfrmUpload>([&written](TfrmUpload& dialog) {
        dialog.UploadButton()->click();
        written = dialog.PointCounter()->text();
        dialog.ExitButton()->click();
    });
    form.Action(TMainCommand::Upload)->trigger();
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectNoNotices();
    EXPECT_EQ(written, QStringLiteral("3"));
    const std::string job = mInstrument.Recorded();
    EXPECT_EQ(std::count(job.begin(), job.end(), '\n'), 4) << job << ": a line for each point, then EOT";

    // Later the instrument sends the job back; the tables are emptied and read again. The points typed
    // are in no file (only on the instrument): the download asks first, and the surveyor replaces them.
    mInstrument.Play({test::SendRecorded(), test::StaySilent()});
    std::vector<test::TShownMessageBox> asked;
    const QString replace = FromCodePage(App().OvxFiles->ReadText(TfrmMiravo::kTextGroup, 52));
    WhenOpen<TfrmDownload>([&asked, &replace](TfrmDownload& dialog) {
        dialog.AddToPrevious()->setChecked(false);
        asked = test::CaptureMessageBoxes([&dialog] { dialog.LoadButton()->click(); }, replace);
        dialog.ExitButton()->click();
    });
    form.Action(TMainCommand::Download)->trigger();
    EXPECT_EQ(mInstrument.Finish(), "");
    ExpectNoNotices();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, FromCodePage(App().OvxFiles->ReadText(TfrmMiravo::kTextGroup, 50))) << "the coordinates";

    ASSERT_EQ(App().Coord->Count(), static_cast<int>(std::size(kPoints)));
    for (int i = 0; i < App().Coord->Count(); ++i) {
        const TCoordRec& read = App().Coord->Row(i);
        const TSurveyPoint& sent = kPoints[i];
        SCOPED_TRACE(sent.Name);
        EXPECT_EQ(WithoutTrailingBlanks(read.PointName.View()), sent.Name);
        EXPECT_EQ(WithoutTrailingBlanks(read.Code.View()), sent.Code);
        EXPECT_NEAR(read.Point.X, sent.East, 0.0005);
        EXPECT_NEAR(read.Point.Y, sent.North, 0.0005);
        ASSERT_TRUE(read.Point.HasZ);
        EXPECT_NEAR(read.Point.Z, sent.Height, 0.0005);
    }
    EXPECT_EQ(form.CoordinatesFrame()->Grid()->Rows(), static_cast<int>(std::size(kPoints)));
}

// The texts a user reads in a dialog that still carry their design number ("#0013-..."), one a line.
std::string UntranslatedTexts(const QWidget& dialog)
{
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    for (const TzrPanel* panel : dialog.findChildren<TzrPanel*>())
        texts << panel->Caption();
    return texts.filter(QRegularExpression(QStringLiteral("^#\\d{4}-"))).join(QLatin1Char('\n')).toStdString();
}

// The shipped message file translates every caption of both transfer dialogs, for every kind of inputs.
TEST_F(UploadRoadTest, EveryCaptionOfTheTransferDialogsIsTranslated)
{
    for (const int recorder : {1, 102, 106, 107, 116, 92}) {
        SCOPED_TRACE(recorder);
        App().CaddArea->RecorderArray[kActiveRecorder].RecorderId = recorder;
        TfrmUpload upload;
        upload.SetForm();
        EXPECT_EQ(UntranslatedTexts(upload), "");
        TfrmDownload download;
        download.SetForm();
        EXPECT_EQ(UntranslatedTexts(download), "");
    }
}

}  // namespace
}  // namespace pelmora
