/*
 * Drives the main window, its view, the about dialog and the document, each built on a settings
 * file in a temporary folder: menus and toolbar, button layout on resize, the background picture,
 * help, the version text, the device type mapping, the default port and the warning about a
 * settings file read in part. The fixture makes the test application once per suite and builds a
 * CMovrelDoc on a Movrel.ini that does not yet exist, with an empty port list, so the document
 * starts from defaults. TRecordingNotifier and TRecordingHelpViewer take what would reach the
 * user, so the tests check it without a dialog or browser opening.
 */
#include "companion/AboutDlg.h"
#include "companion/DeviceType.h"
#include "companion/MainFrame.h"
#include "companion/MovrelDoc.h"
#include "companion/MovrelView.h"
#include "platform/HelpViewer.h"
#include "support/RecordingNotifier.h"
#include "MovrelGuiFixtures.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

class MovrelWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    TTempFolder mFolder;
    // mFolder is declared first because members are built in declaration order, and mDoc needs the
    // folder's path.
    CMovrelDoc mDoc{mFolder.FilePath(QStringLiteral("Movrel.ini")), {}};
};

// A separator is written as "-" so whole menus can be compared as lists of texts.
QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(MovrelWindowTest, OpensWithItsCommandsAndTheSerialSettings)
{
    CMainFrame frame(mDoc);
    frame.show();
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("Movrel MV01 v2.42"));
    const QList<QAction*> menus = frame.menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const QStringList expected[] = {{"Send", "Receive", "Convert", "-", "E&xit"},
                                    {"Settings..."},
                                    {"&Help Topics", "-", "&About Movrel..."}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MenuTexts(*menus[i]->menu()), expected[i]) << menus[i]->text().toStdString();

    CMovrelView& view = *frame.View();
    // Send and Receive need a serial port of this machine.
    EXPECT_EQ(view.SendAction()->isEnabled(), !mDoc.Ports().isEmpty());
    EXPECT_EQ(view.ReceiveAction()->isEnabled(), !mDoc.Ports().isEmpty());
    EXPECT_TRUE(view.ConvertAction()->isEnabled());
    EXPECT_EQ(view.ConvertAction()->statusTip(), QStringLiteral("Convert a file"));
    EXPECT_EQ(frame.findChild<QToolBar*>()->actions().size(), 8);  // three commands, settings, help, about
    EXPECT_EQ(frame.StatusText(), QStringLiteral("9600 8N1, flowcontrol: None"));
    EXPECT_EQ(view.size(), QSize(500, 375));
}

// The spare width is cut into quarters: one before the first button, one between each pair and the
// rest after the last. For example, at a width of 500 with three buttons 100 wide, spare is 200,
// so the buttons sit at 50, 200 and 350. Integer division leaves any remainder on the right, and
// each button is centred vertically by halving both heights.
TEST_F(MovrelWindowTest, ButtonsShareTheSpareWidthAndStayCentred)
{
    CMovrelView view(mDoc);
    view.show();
    for (const QSize size : {QSize(500, 375), QSize(384, 128), QSize(900, 600)}) {
        view.resize(size);
        const QList<QToolButton*> buttons = view.findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 3);
        const int spare = size.width() - buttons[0]->width() - buttons[1]->width() - buttons[2]->width();
        EXPECT_EQ(buttons[0]->x(), spare / 4) << size.width();
        EXPECT_EQ(buttons[1]->x(), buttons[0]->width() + (spare / 4) * 2) << size.width();
        EXPECT_EQ(buttons[2]->x(), (spare / 4) * 3 + buttons[0]->width() + buttons[1]->width()) << size.width();
        for (const QToolButton* button : buttons)
            EXPECT_EQ(button->y(), size.height() / 2 - button->height() / 2) << size.width();
    }
}

// A view without its picture is filled plainly: no box, on any number of paints.
TEST_F(MovrelWindowTest, AMissingPictureDrawsWithoutABox)
{
    // A view with no picture must raise no notice and show no message box, while its pixel at (2,
    // 2) matches the palette's window colour, which the picture had covered. The third grab checks
    // that a repeated paint stays quiet too.
    pelmora::test::TRecordingNotifier notices;
    CMovrelView view(mDoc);
    view.resize(500, 375);
    const QImage withPicture = view.grab().toImage();
    view.SetBackground(QPixmap());
    const QImage plain = view.grab().toImage();
    view.grab();

    EXPECT_TRUE(notices.Notices().empty());
    EXPECT_EQ(test::FindShown<QMessageBox>(), nullptr);
    EXPECT_EQ(plain.pixelColor(2, 2), view.palette().window().color());
    EXPECT_NE(withPicture.pixelColor(2, 2), view.palette().window().color());
}

// Records each page it is asked to show instead of opening it, and reports success.
class TRecordingHelpViewer final : public pelmora::THelpViewer
{
public:
    bool ShowPage(QWidget*, const QUrl& page) override
    {
        Pages.append(page);
        return true;
    }
    QList<QUrl> Pages;
};

TEST_F(MovrelWindowTest, HelpOpensThePageBesideTheProgram)
{
    TRecordingHelpViewer viewer;
    // The guard lives until the end of the test, so the help action's request reaches the
    // recording viewer.
    pelmora::TScopedHelpViewer guard(viewer);
    pelmora::test::TRecordingNotifier notices;
    CMainFrame frame(mDoc);
    frame.HelpAction()->trigger();
    // Exactly one page is asked for; the message puts its absence down to Movrel.htm missing
    // beside the test program.
    ASSERT_EQ(viewer.Pages.size(), 1) << "Movrel.htm is missing beside the test program";
    EXPECT_EQ(viewer.Pages.front(), QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/Movrel.htm"));
    EXPECT_TRUE(notices.Notices().empty());
}

// Only exactly four comma-separated whole numbers, with spaces allowed, give a version made of the
// first three; empty text, two or five parts or a part that is not a number all give v1.0.0.
TEST(MovrelAboutTest, ShowsTheFirstThreeNumbersOfTheProductVersion)
{
    const std::pair<const char*, const char*> rows[] = {
        {"2, 4, 2, 0", "v2.4.2"}, {"3,10,0,7", "v3.10.0"}, {"", "v1.0.0"}, {"2, 4", "v1.0.0"},
        {"2, x, 2, 0", "v1.0.0"}, {"1,2,3,4,5", "v1.0.0"},
    };
    for (const auto& [version, expected] : rows)
        EXPECT_EQ(CAboutDlg::VersionText(QString::fromLatin1(version)), QLatin1String(expected)) << version;

    pelmora::test::EnsureTestApplication();
    const CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Movrel"));
    EXPECT_EQ(about.ProductLabel()->text(), QStringLiteral("Movrel Software MV01 version 2.42"));
    EXPECT_TRUE(about.NoticeLabel()->text().endsWith(QStringLiteral("v2.4.2")));
}

// Device type texts are matched exactly: "ZEM" chooses kZemLink with sub type 0, the two listed
// names choose kJvqLink with sub types 1 and 2, and any other text, lower case or empty included,
// falls back to kJvqLink with sub type 2. The global gDeviceSubType is set to -1 before each
// document is built, so a value left by an earlier row cannot pass.
TEST(MovrelDocTest, DeviceTypeChoosesTheLinkClassAndSubType)
{
    struct TRow
    {
        const char* DeviceType;
        int Class;
        int SubType;
    };
    const TRow rows[] = {
        {"ZEM", kZemLink, 0},
        {"JVQ-520/K-180(JVQ)/K-580(WQN)", kJvqLink, 1},
        {"K-180(ZUW)/K-580(ZUW)", kJvqLink, 2},
        {"zem", kJvqLink, 2},
        {"", kJvqLink, 2},
    };
    for (const TRow& row : rows) {
        TTempFolder folder;
        CMovrelSettings settings;
        settings.Comm.DeviceType = QString::fromLatin1(row.DeviceType);
        ASSERT_TRUE(settings.Save(folder.FilePath("Movrel.ini")));
        gDeviceSubType = -1;
        const CMovrelDoc doc(folder.FilePath("Movrel.ini"), {});
        EXPECT_EQ(doc.DeviceClass(), row.Class) << row.DeviceType;
        EXPECT_EQ(gDeviceSubType, row.SubType) << row.DeviceType;
    }
}

// Without a stored port the first port in the given list is chosen, and with none given the name
// stays empty; a stored port is kept even when it is not in the list.
TEST(MovrelDocTest, ThePortDefaultsToTheFirstPortFound)
{
    TTempFolder folder;
    const CMovrelDoc fresh(folder.FilePath("Movrel.ini"), {"/dev/ttyS0", "/dev/ttyS2"});
    EXPECT_EQ(fresh.Settings().Comm.PortName, QStringLiteral("/dev/ttyS0"));
    const CMovrelDoc noPorts(folder.FilePath("Movrel.ini"), {});
    EXPECT_TRUE(noPorts.Settings().Comm.PortName.isEmpty());

    CMovrelSettings settings;
    settings.Comm.PortName = QStringLiteral("/dev/ttyUSB0");
    ASSERT_TRUE(settings.Save(folder.FilePath("Movrel.ini")));
    const CMovrelDoc stored(folder.FilePath("Movrel.ini"), {"/dev/ttyS0"});
    EXPECT_EQ(stored.Settings().Comm.PortName, QStringLiteral("/dev/ttyUSB0"));
}

// A settings file read in part is told once the main window shows, and only then; a sound one, or none,
// tells nothing.
TEST(MovrelDocTest, ASettingsFileReadInPartIsToldWhenTheWindowShows)
{
    pelmora::test::EnsureTestApplication();
    TTempFolder folder;
    const struct
    {
        const char* Name;
        QByteArray Contents;  // empty: no file
        const char* Told;     // the start of the warning; empty: nothing
    } rows[] = {
        {"no file", "", ""},
        {"a sound file", "[CommSettings]\nBoudRate=4800\n", ""},
        {"a damaged file", "[CommSettings]\nBoudRate=4800\n\x01\x02garbage\n", "The settings file "},
        {"an unreadable value", "[CommSettings]\nBaudRate=fast\n", "The settings file "},
    };
    for (const auto& row : rows) {
        const QString path = folder.FilePath(QStringLiteral("%1.ini").arg(row.Name));
        // An empty Contents means no file is written, so the first row loads from a path that does
        // not exist.
        if (!row.Contents.isEmpty())
            folder.Write(QStringLiteral("%1.ini").arg(row.Name), row.Contents);
        CMovrelDoc doc(path, {});
        EXPECT_EQ(doc.LoadProblem().isEmpty(), *row.Told == '\0') << row.Name;
        pelmora::test::TRecordingNotifier notices;
        CMainFrame frame(doc);
        // Events are run before the window shows, to prove the warning is not sent from the
        // constructor.
        QCoreApplication::processEvents();
        EXPECT_TRUE(notices.Notices().empty()) << row.Name << ": nothing before the window shows";
        // The window is shown, hidden and shown again, so a warning tied to every show event would
        // be counted twice.
        frame.show();
        QCoreApplication::processEvents();
        frame.hide();
        frame.show();
        QCoreApplication::processEvents();
        if (*row.Told == '\0') {
            EXPECT_TRUE(notices.Notices().empty()) << row.Name << ": " << notices.AllTexts();
            continue;
        }
        ASSERT_EQ(notices.Notices().size(), 1u) << row.Name << ": once, " << notices.AllTexts();
        EXPECT_EQ(notices.Notices()[0].text, doc.LoadProblem()) << row.Name;
        // The warning is the document's own problem text, which starts with the fixed words
        // followed by the file's path.
        EXPECT_TRUE(doc.LoadProblem().startsWith(QLatin1String(row.Told) + path)) << row.Name;
    }
}

}  // namespace
}  // namespace movrel
