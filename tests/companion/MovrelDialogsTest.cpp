/*
 * Drives the settings and CSV import dialogs as a user would and checks what they store, show and
 * return. RunSettings queues a zero-delay timer before calling OnSettings, so the callback runs
 * inside the modal dialog's loop. There it finds the dialog, lets the test act, and rejects the
 * dialog if it is still open so that OnSettings returns. Port tests that need a port which opens
 * use a pseudo-terminal made by socat, and a path in the temp folder that is no device gives a
 * port that fails to open. The last test checks that CMovrelNotifier shows any text as plain text
 * in a message box captioned Movrel.
 */
#include "companion/CsvImportDlg.h"
#include "companion/DeviceType.h"
#include "companion/MainFrame.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelNotifier.h"
#include "companion/SettingsDlg.h"
#include "support/RecordingNotifier.h"
#include "support/ShownMessageBox.h"
#include "MovrelGuiFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

// The settings dialog's choices, as the user makes them.
struct TChoice
{
    // Each field holds the text shown in one combo box, in the order that Choose sets them.
    QString Port;
    QString DeviceType;
    QString Baud;
    QString DataBit;
    QString Parity;
    QString StopBit;
};

void Choose(CSettingsDlg& dialog, const TChoice& choice)
{
    dialog.PortBox()->setCurrentText(choice.Port);
    dialog.DeviceTypeBox()->setCurrentText(choice.DeviceType);
    dialog.BaudBox()->setCurrentText(choice.Baud);
    dialog.DataBitBox()->setCurrentText(choice.DataBit);
    dialog.ParityBox()->setCurrentText(choice.Parity);
    dialog.StopBitBox()->setCurrentText(choice.StopBit);
}

// Reads the box texts back in the same order as TChoice, so they can be compared field by field
// with what Choose set.
TChoice Shown(const CSettingsDlg& dialog)
{
    return {dialog.PortBox()->currentText(),    dialog.DeviceTypeBox()->currentText(),
            dialog.BaudBox()->currentText(),    dialog.DataBitBox()->currentText(),
            dialog.ParityBox()->currentText(),  dialog.StopBitBox()->currentText()};
}

// Runs the Settings command; `user` acts in the dialog once it is shown.
void RunSettings(CMainFrame& frame, const std::function<void(CSettingsDlg&)>& user)
{
    // The callback holds `user` by reference; this is valid because it runs while OnSettings is
    // still on the stack.
    QTimer::singleShot(0, &frame, [&user] {
        CSettingsDlg* dialog = test::FindShown<CSettingsDlg>();
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
        // Rejecting an open dialog ends its loop, so OnSettings returns even when the user did not
        // accept.
        if (dialog->isVisible())
            dialog->reject();
    });
    frame.OnSettings();
}

class MovrelSettingsDlgTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }
    QString IniPath() const { return mFolder.FilePath(QStringLiteral("Movrel.ini")); }

    TTempFolder mFolder;
    pelmora::test::TRecordingNotifier mNotices;
};

TEST_F(MovrelSettingsDlgTest, TheChoiceRoundTripsThroughTheSettingsFile)
{
    const test::TPseudoTerminal port;
    ASSERT_TRUE(port.Ready()) << "socat is missing or made no pseudo-terminal";
    // 4800 baud, 7 data bits, even parity and 2 stop bits appear in the status bar as "4800 7E2".
    const TChoice choice{port.Path(), "ZEM", "4800", "7", "Even", "2"};
    {
        CMovrelDoc doc(IniPath(), {});
        CMainFrame frame(doc);
        RunSettings(frame, [&](CSettingsDlg& dialog) {
            Choose(dialog, choice);
            dialog.OnOK();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        EXPECT_EQ(frame.StatusText(), QStringLiteral("4800 7E2, flowcontrol: None"));
        EXPECT_EQ(doc.DeviceClass(), kZemLink);
        // The ZEM device type leaves the global sub-type at 0.
        EXPECT_EQ(gDeviceSubType, 0);
    }
    // Loads the file afresh, apart from the document, so the check covers what reached the disk:
    // "Even" is stored as parity 2.
    CMovrelSettings stored;
    ASSERT_TRUE(stored.Load(IniPath()));
    EXPECT_EQ(stored.Comm.PortName, port.Path());
    EXPECT_EQ(stored.Comm.DeviceType, QStringLiteral("ZEM"));
    EXPECT_EQ(stored.Comm.ParityText, QStringLiteral("Even"));
    EXPECT_EQ(stored.Comm.Block.BaudRate, 4800);
    EXPECT_EQ(stored.Comm.Block.ByteSize, 7);
    EXPECT_EQ(stored.Comm.Block.Parity, 2);
    EXPECT_EQ(stored.Comm.Block.StopBits, 2);

    // The next run opens the dialog on what was stored.
    CMovrelDoc doc(IniPath(), {});
    CMainFrame frame(doc);
    EXPECT_EQ(frame.StatusText(), QStringLiteral("4800 7E2, flowcontrol: None"));
    RunSettings(frame, [&](CSettingsDlg& dialog) {
        const TChoice shown = Shown(dialog);
        EXPECT_EQ(shown.Port, choice.Port);
        EXPECT_EQ(shown.DeviceType, choice.DeviceType);
        EXPECT_EQ(shown.Baud, choice.Baud);
        EXPECT_EQ(shown.DataBit, choice.DataBit);
        EXPECT_EQ(shown.Parity, choice.Parity);
        EXPECT_EQ(shown.StopBit, choice.StopBit);
    });
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(MovrelSettingsDlgTest, APortThatDoesNotOpenIsRefusedAndNothingIsSaved)
{
    CMovrelDoc doc(IniPath(), {});
    CMainFrame frame(doc);
    RunSettings(frame, [&](CSettingsDlg& dialog) {
        // A file path in the temp folder is no serial device, so the port cannot open.
        Choose(dialog, {mFolder.FilePath("ttyUSB9"), "ZEM", "4800", "7", "Even", "2"});
        dialog.OnOK();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    });
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices().front().text, QStringLiteral("The selected serial port is unavailable."));
    // The refusal writes no settings file and leaves the 9600 8N1 defaults and the default device
    // type in place.
    EXPECT_FALSE(mFolder.Exists(QStringLiteral("Movrel.ini")));
    EXPECT_EQ(frame.StatusText(), QStringLiteral("9600 8N1, flowcontrol: None"));
    EXPECT_EQ(doc.Settings().Comm.DeviceType, QStringLiteral("JVQ-520/K-180(JVQ)/K-580(WQN)"));
}

TEST_F(MovrelSettingsDlgTest, ParityTypedAsADigitIsTaken)
{
    const test::TPseudoTerminal port;
    ASSERT_TRUE(port.Ready()) << "socat is missing or made no pseudo-terminal";
    // Built directly from default comm settings with a port list of one entry.
    CSettingsDlg dialog(TCommSettings{}, {port.Path()});
    // The parity box gets "1" instead of a name; OnOK takes it as parity 1 and keeps the text as
    // typed.
    Choose(dialog, {port.Path(), "ZEM", "9600", "8", "1", "1"});
    dialog.OnOK();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Comm().Block.Parity, 1);
    EXPECT_EQ(dialog.Comm().ParityText, QStringLiteral("1"));
}

TEST_F(MovrelSettingsDlgTest, CsvOptionsOpenOnTheStoredChoicesAndFeedTheReader)
{
    struct TRow
    {
        const char* Name;
        TCsvImportSettings Stored;
        int ShownLayout;
    };
    // A stored layout of 7 is no known layout, so the dialog shows layout 0.
    const TRow rows[] = {
        {"defaults", {}, 0},
        {"inverted, tab, layout 3", {1, QStringLiteral("\\t"), 3}, 3},
        {"unknown layout", {0, QStringLiteral(";"), 7}, 0},
    };
    for (const TRow& row : rows) {
        CCsvImportDlg dialog(row.Stored);
        EXPECT_EQ(dialog.InvertBox()->isChecked(), row.Stored.InvertXY != 0) << row.Name;
        EXPECT_TRUE(dialog.LayoutButton(row.ShownLayout)->isChecked()) << row.Name;
        EXPECT_EQ(dialog.SeparatorEdit()->text(), row.Stored.SepSign) << row.Name;
        dialog.OnOK();
        ASSERT_EQ(dialog.result(), QDialog::Accepted) << row.Name;
        const TCsvImportOptions options = dialog.Options();
        EXPECT_EQ(options.Separator, row.Stored.SepSign.toStdString()) << row.Name;
        EXPECT_EQ(options.InvertXY, row.Stored.InvertXY != 0) << row.Name;
        EXPECT_EQ(options.Layout, row.ShownLayout) << row.Name;
        // What the dialog stores follows what it showed, so an unknown stored layout comes back as
        // 0.
        EXPECT_EQ(dialog.Stored().CvsType, row.ShownLayout) << row.Name;
    }
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(MovrelSettingsDlgTest, CsvOptionsRefuseAnEmptySeparator)
{
    // Clearing the separator leaves nothing to split on, so OK is refused with one notice; its
    // text begins with a space, as written.
    CCsvImportDlg dialog(TCsvImportSettings{});
    dialog.SeparatorEdit()->clear();
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(mNotices.Notices().size(), 1u);
    EXPECT_EQ(mNotices.Notices().front().text,
              QStringLiteral(" The separation sign has to be at least one character."));
}

// A file's or a device's text inside a notice is shown as written, never as rich text.
TEST(MovrelNotifierTest, NoticesShowPlainText)
{
    pelmora::test::EnsureTestApplication();
    CMovrelNotifier notifier;
    // The text holds HTML tags and a link that rich text would render or follow.
    const QString text = QStringLiteral("File error: <a href=\"file:///etc\">C:\\<b>dati</b></a>");
    for (const auto kind : {pelmora::TNoticeKind::Information, pelmora::TNoticeKind::Warning, pelmora::TNoticeKind::Error}) {
        const pelmora::test::TShownMessageBox shown =
            pelmora::test::CaptureMessageBox([&] { notifier.Notify(kind, text); });
        ASSERT_TRUE(shown.Shown);
        EXPECT_EQ(shown.Caption, QStringLiteral("Movrel"));
        // Each notice kind is shown as plain text, so the tags appear literally in the message
        // box.
        EXPECT_EQ(shown.Format, Qt::PlainText);
        EXPECT_EQ(shown.Text, text);
    }
}

}  // namespace
}  // namespace movrel
