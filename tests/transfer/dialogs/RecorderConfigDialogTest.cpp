/*
 * Tests the recorder configuration dialog by driving it as a user would. A zero-delay single-shot
 * timer acts on the modal dialog once its event loop is running, and the test then checks what the
 * settings area holds, what survives a save and a reload into a fresh area, and what the download
 * dialog shows and opens its line with. The fixture puts the shipped message file and a settings
 * area into the application context for each test and clears both pointers afterwards, because the
 * dialogs find them there and not through parameters.
 */
#include "transfer/dialogs/RecorderConfigDialog.h"

#include "transfer/dialogs/DownloadDialog.h"

#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/OvxFiles.h"
#include "platform/FakeSerialLink.h"
#include "platform/VirtualClock.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "transfer/RecorderDefaults.h"
#include "transfer/ShippedTables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace pelmora {
namespace {

// The shipped message file and a settings area in private folders, installed in the application
// context while the test runs.
class RecorderConfigDialog : public testing::Test
{
protected:
    // The test application must exist before any widget is made, and the message file must be open
    // before it is installed, since dialogs read their captions from it.
    RecorderConfigDialog()
    {
        test::EnsureTestApplication();
        // NewArea builds every area on a path in this folder, so the file is written here before
        // the first area is made.
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        EXPECT_EQ(mMessages.Open(test::ShippedMessageFile()), kOvxReady);
        App().OvxFiles = &mMessages;
        mArea = NewArea();
        App().CaddArea = mArea.get();
    }
    // The destructor body runs before the members are destroyed, so the context stops pointing at
    // mMessages and mArea before they go away.
    ~RecorderConfigDialog() override
    {
        App().CaddArea = nullptr;
        App().OvxFiles = nullptr;
    }

    // Each call gives a new area on the same program path; a second one stands for a restart and
    // reads what the first one saved.
    std::unique_ptr<TCaddArea> NewArea() const
    {
        return std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
    }

    // Looks a child up by object name; a missing one records a failure naming the widget and
    // returns null.
    template <typename TWidget>
    static TWidget* Find(const QWidget& dialog, const char* name)
    {
        auto* widget = dialog.findChild<TWidget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Clicks the button rather than setting its state, so the group's signals fire as they do for
    // a user; ASSERT_NE ends only this helper when the id has no button.
    static void Check(const QWidget& dialog, const char* group, int id)
    {
        QAbstractButton* button = Find<QButtonGroup>(dialog, group)->button(id);
        ASSERT_NE(button, nullptr) << group << " " << id;
        button->click();
    }

    // QButtonGroup::checkedId gives -1 when no button in the group is checked.
    static int Checked(const QWidget& dialog, const char* group) { return Find<QButtonGroup>(dialog, group)->checkedId(); }

    test::TTempFolder mData;
    // Members are built in declaration order, so mData has its path before the environment
    // variable is set from it.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toLocal8Bit()};
    test::TTempFolder mProgram;
    test::TRecordingNotifier mNotices;
    TOvxFiles mMessages;
    std::unique_ptr<TCaddArea> mArea;
};

TEST_F(RecorderConfigDialog, ChosenRecorderAndEditedSettingsAreInTheSettingsFileAfterARestart)
{
    SetDefaultRecorder(*mArea);
    mArea->RecorderArray[0].Baud = 600;

    // The user chooses a recorder, edits its serial settings and presses OK.
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<TfrmConfig*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* recorders = Find<QComboBox>(*dialog, "cbRegistratore");
        recorders->setCurrentIndex(recorders->findText(QStringLiteral("Kalvix protocollo 09 opzione 02")));
        EXPECT_EQ(Checked(*dialog, "rgBaud"), 9600) << "the recorder's defaults are shown";
        EXPECT_EQ(Checked(*dialog, "rgParity"), kParityNone);
        auto* formats = Find<QComboBox>(*dialog, "cbFormato");
        formats->setCurrentIndex(formats->findText(QStringLiteral("Kalvix SDR 33")));
        // Combo index 3 is stored as ComPort 4: the reload expects the port number to be the index
        // plus one.
        Find<QComboBox>(*dialog, "cbCOMS")->setCurrentIndex(3);
        Find<QComboBox>(*dialog, "cbDevice")->setEditText(QStringLiteral("/dev/ttyUSB3"));
        Check(*dialog, "rgBaud", 57600);
        Check(*dialog, "rgParity", kParityOdd);
        Check(*dialog, "rgDataBits", 7);
        Check(*dialog, "rgStopBits", 2);
        // Each click toggles a box; the reload expects DtrDsr off, RtsCts on and XonXoffTransmit
        // on.
        Find<QCheckBox>(*dialog, "chkDtrDsr")->click();
        Find<QCheckBox>(*dialog, "chkXonXoffTransmit")->click();
        Find<QSpinBox>(*dialog, "edtXonReg")->setValue(33);
        Find<QSpinBox>(*dialog, "edtXoffReg")->setValue(255);
        Find<QPushButton>(*dialog, "btnOK")->click();
    });
    // Returns only after the timer's lambda has pressed OK and the modal loop has ended; true
    // means the choice was accepted.
    ASSERT_TRUE(ExecuteRecorderConfig());
    // The reload below reads the settings file, so the edited area is saved explicitly first.
    ASSERT_TRUE(mArea->SaveCfg());

    const std::unique_ptr<TCaddArea> restarted = NewArea();
    // A fresh area has none of mArea's memory, so every value checked below came through the file.
    ASSERT_EQ(restarted->LoadCfg(), TCfgLoadResult::Loaded);
    const TRecorderRec& active = restarted->RecorderArray[kActiveRecorder];
    EXPECT_EQ(active.RecorderId, 113);
    EXPECT_EQ(active.RecorderName, "Kalvix protocollo 09 opzione 02");
    EXPECT_EQ(active.TransferEnabled, 1);
    EXPECT_EQ(active.RecorderFlag2, 0);
    EXPECT_EQ(active.FormatId, 3);
    EXPECT_EQ(active.FormatName, "Kalvix SDR 33");
    EXPECT_EQ(active.FileEnabled, 1);
    EXPECT_EQ(active.FormatFlag2, 0);
    EXPECT_EQ(active.ComPort, 4);
    EXPECT_EQ(active.Baud, 57600);
    EXPECT_EQ(active.Parity, kParityOdd);
    EXPECT_EQ(active.DataBits, 7);
    EXPECT_EQ(active.StopBits, 2);
    EXPECT_EQ(active.DtrDsr, 0);
    EXPECT_EQ(active.RtsCts, 1);
    EXPECT_EQ(active.XonXoffTransmit, 1);
    EXPECT_EQ(active.XonXoffReceive, 0);
    EXPECT_EQ(active.XonChar, 33);
    EXPECT_EQ(active.XoffChar, 255);
    EXPECT_EQ(restarted->SerialDevicePath(4), QStringLiteral("/dev/ttyUSB3"));
    EXPECT_EQ(restarted->RecorderArray[0].Baud, 600);
    EXPECT_TRUE(mNotices.Notices().empty());

    // After the restart the download dialog shows the recorder as it was configured.
    App().CaddArea = restarted.get();
    // The download dialog takes its area from the application context, which now points at the
    // reloaded one.
    TfrmDownload download;
    download.SetForm();
    const QList<QLineEdit*> shown = download.findChildren<QLineEdit*>();
    const auto showsText = [&shown](const QString& text) {
        return std::any_of(shown.begin(), shown.end(), [&text](const QLineEdit* edit) { return edit->text() == text; });
    };
    // The line text is built from port, baud, parity letter, data bits and stop bits: COM4, 57600,
    // O, 7, 2.
    EXPECT_TRUE(showsText(QStringLiteral("COM4:57600,O,7,2")));
    EXPECT_TRUE(showsText(QStringLiteral("Kalvix protocollo 09 opzione 02")));
    EXPECT_TRUE(showsText(QStringLiteral("Kalvix SDR 33")));
    // The restarted area is destroyed when the test body ends, so the context is pointed back at
    // mArea first.
    App().CaddArea = mArea.get();
}

TEST_F(RecorderConfigDialog, CancelKeepsTheSettings)
{
    SetDefaultRecorder(*mArea);
    // Nothing is captured: Find and Checked are static.
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        Find<QComboBox>(*dialog, "cbRegistratore")->setCurrentIndex(2);
        Find<QPushButton>(*dialog, "btnCancel")->click();
    });
    EXPECT_FALSE(ExecuteRecorderConfig());
    // Index 2 was chosen in the dialog, yet Cancel leaves the default recorder id in the area.
    EXPECT_EQ(mArea->RecorderArray[kActiveRecorder].RecorderId, kDefaultRecorderId);
}

TEST_F(RecorderConfigDialog, OkWaitsForARecorderAndAFormat)
{
    // With ids that neither table holds, the dialog can select no entry in either combo.
    mArea->RecorderArray[kActiveRecorder].RecorderId = 998;  // ids the tables do not hold
    mArea->RecorderArray[kActiveRecorder].FormatId = 999;
    TfrmConfig dialog;
    dialog.SetForm(*mArea);
    auto* ok = Find<QPushButton>(dialog, "btnOK");
    auto* recorders = Find<QComboBox>(dialog, "cbRegistratore");
    auto* formats = Find<QComboBox>(dialog, "cbFormato");
    // Index -1 means no entry is selected.
    EXPECT_EQ(recorders->currentIndex(), -1);
    EXPECT_EQ(formats->currentIndex(), -1);
    EXPECT_FALSE(ok->isEnabled());
    recorders->setCurrentIndex(1);
    EXPECT_FALSE(ok->isEnabled()) << "a recorder without a format";
    formats->setCurrentIndex(0);
    EXPECT_TRUE(ok->isEnabled());
    // Clearing the recorder again disables OK even though a format is still chosen.
    recorders->setCurrentIndex(-1);
    EXPECT_FALSE(ok->isEnabled()) << "a format without a recorder";
}

// The first recorder of the list is configured like any other: the panel shows its settings, the
// user may change them, and what the panel shows is what the download's line uses.
TEST_F(RecorderConfigDialog, FirstRecorderOfTheListShowsWhatTheLineWillUse)
{
    SetDefaultRecorder(*mArea);
    QTimer::singleShot(0, [this] {
        auto* dialog = qobject_cast<TfrmConfig*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // Index 0 is the recorder with id 1, as the checks after the dialog expect.
        Find<QComboBox>(*dialog, "cbRegistratore")->setCurrentIndex(0);
        EXPECT_TRUE(Find<QWidget>(*dialog, "pnlSerial")->isEnabled());
        EXPECT_EQ(Checked(*dialog, "rgBaud"), 9600) << "the first recorder's defaults are shown";
        EXPECT_EQ(Checked(*dialog, "rgParity"), kParityEven);
        EXPECT_EQ(Checked(*dialog, "rgDataBits"), 7);
        EXPECT_EQ(Checked(*dialog, "rgStopBits"), 1);
        Check(*dialog, "rgBaud", 4800);
        Find<QPushButton>(*dialog, "btnOK")->click();
    });
    ASSERT_TRUE(ExecuteRecorderConfig());
    const TRecorderRec& active = mArea->RecorderArray[kActiveRecorder];
    EXPECT_EQ(active.RecorderId, 1);
    EXPECT_EQ(active.Baud, 4800);
    EXPECT_EQ(active.Parity, kParityEven);
    EXPECT_EQ(active.DataBits, 7);
    EXPECT_EQ(active.StopBits, 1);

    // The download shows those settings and opens its line with them (the instrument stays silent).
    TVirtualClock clock;
    // The fake line and the virtual clock are handed to the download dialog, so loading opens no
    // real device and waits on no real time.
    TFakeSerialLink line(clock);
    TfrmDownload download(nullptr, &line, &clock);
    download.SetForm();
    const QList<QLineEdit*> shown = download.findChildren<QLineEdit*>();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const QLineEdit* edit) { return edit->text() == QStringLiteral("COM1:4800,E,7,1"); }));
    // Loading opens the line once with the settings shown; the fake peer sends nothing back.
    download.LoadButton()->click();
    EXPECT_EQ(line.OpenCount(), 1);
    EXPECT_EQ(line.Settings().Baud, 4800);
    EXPECT_EQ(line.Settings().Parity, TSerialParity::Even);
    EXPECT_EQ(line.Settings().DataBits, 7);
    EXPECT_EQ(line.Settings().StopBits, 1);
}

TEST_F(RecorderConfigDialog, CaptionsComeFromTheMessageFile)
{
    TfrmConfig dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Configurazione registratore"));
    EXPECT_EQ(Find<QButtonGroup>(dialog, "rgParity")->button(kParityNone)->text(), QStringLiteral("Nessuna"));
    EXPECT_EQ(Find<QCheckBox>(dialog, "chkXonXoffReceive")->text(), QStringLiteral("XON/XOFF in ricezione"));
    EXPECT_EQ(Find<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Annulla"));
    // Every label is checked, so any caption that was not replaced from the message file shows up
    // here with its text.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().startsWith(QLatin1Char('#'))) << label->text().toStdString();
}

}  // namespace
}  // namespace pelmora
