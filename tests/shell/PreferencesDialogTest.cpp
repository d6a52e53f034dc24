// The preferences dialog with its folder dialog, and the about box, driven as the user drives them.

#include "model/Angles.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/ZRUtils.h"
#include "ovscompile/MessageSource.h"
#include "platform/CodePage.h"
#include "platform/HelpViewer.h"
#include "shell/AboutBox.h"
#include "shell/CoordFrame.h"
#include "shell/FolderDialog.h"
#include "shell/PreferenceValues.h"
#include "shell/PreferencesDialog.h"
#include "shell/grid/ZRGrid.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>
#include <numbers>

namespace pelmora {
namespace {

// Finds a descendant by object name and records a failed expectation naming the control when it is
// absent.
template <typename T>
T* Control(const QWidget& form, const char* name)
{
    T* control = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Runs `action` on the modal dialog that the next call opens.
void OnNextModal(std::function<void(QWidget&)> action)
{
    // A zero-delay timer fires only once the event loop runs, which is inside the exec of the
    // dialog opened next. It must therefore be armed before that blocking call. A failed ASSERT
    // here leaves only the lambda.
    QTimer::singleShot(0, [action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr) << "no dialog opened";
        action(*modal);
    });
}

// Goes through a real mouse click so that the same signals fire as when a user clicks.
void Click(const QWidget& form, const char* button)
{
    QTest::mouseClick(Control<QAbstractButton>(form, button), Qt::LeftButton);
}

// Selecting all first makes the typed keys replace the value. Text outside the box's range is
// refused by its validator, as with "15" in a box that holds 0 to 9.
void TypeNumber(const QWidget& form, const char* spin, const QString& text)
{
    QSpinBox* box = Control<QSpinBox>(form, spin);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Parses a message source from the source tree. Any parse errors are joined into the failure
// message.
std::vector<ovs::TMessageEntry> ShippedMessages(const char* file)
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/") + QLatin1String(file), entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    return entries;
}

// Stands in for the help viewer: it records each page asked for and reports it as shown.
class TRecordingHelpViewer final : public THelpViewer
{
public:
    bool ShowPage(QWidget*, const QUrl& page) override
    {
        Pages.push_back(page);
        return true;
    }
    std::vector<QUrl> Pages;
};

// The shipped message file and preferences read from a data folder of the test's own.
class PreferencesDialogTest : public ::testing::Test
{
protected:
    // The order matters. The message file is opened after it is registered in App(), the active
    // code page is taken from the charset of the language just opened, and only then is the
    // preference object published.
    PreferencesDialogTest()
    {
        test::EnsureTestApplication();
        App().OvxFiles = &mMessages;
        EXPECT_EQ(mMessages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
        SetActiveCodePage(CodePageForCharset(GetLanguageCharset()));
        App().ProgPref = mPref.get();
    }
    // Clears the global pointers so that no later test reaches the objects this fixture destroys.
    ~PreferencesDialogTest() override
    {
        App().ProgPref = nullptr;
        App().OvxFiles = nullptr;
    }

    TProgPref& Pref() { return *mPref; }

    test::TTempFolder mDataFolder;
    // Declared before mPref so that DataFolder() already reads the temporary folder when mPref is
    // built; members initialise in declaration order.
    test::TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mDataFolder.Path().toUtf8()};
    TOvxFiles mMessages;
    std::unique_ptr<TProgPref> mPref = std::make_unique<TProgPref>(DataFolder());
};

// --- What the dialog stores, without the dialog -------------------------------------------------------

TEST(PreferenceValuesTest, OkClampsNumbersAndNormalisesFolderAndLetters)
{
    // Each row edits the dialog's values and then checks what StorePreferenceValues wrote into the
    // preferences.
    const struct
    {
        const char* Name;
        std::function<void(TPreferenceValues&)> Change;
        std::function<bool(const TProgPref&)> Holds;
    } rows[] = {
        {"decimals above 9", [](auto& v) { v.NDecXY = 15; v.NDecDist = 10; },
         [](const TProgPref& p) { return p.NDecXY == 9 && p.NDecDist == 9; }},
        {"decimals below 0", [](auto& v) { v.NDecQt = -2; }, [](const TProgPref& p) { return p.NDecQt == 0; }},
        {"drawing sizes beyond 0 to 30", [](auto& v) { v.DimSimb = 40; v.DimText = -1; },
         [](const TProgPref& p) { return p.DimSimb == 30 && p.DimText == 0; }},
        {"empty letters keep the stored ones", [](auto& v) { v.SymbOrd.clear(); v.SymbAsc.clear(); },
         [](const TProgPref& p) { return p.SymbOrd == 'N' && p.SymbAsc == 'E'; }},
        {"first character of each letter box", [](auto& v) { v.SymbOrd = "Yz"; v.SymbAsc = "X"; },
         [](const TProgPref& p) { return p.SymbOrd == 'Y' && p.SymbAsc == 'X'; }},
        {"an angle unit of no button is degrees, minutes, seconds", [](auto& v) { v.AngUM = 3; },
         [](const TProgPref& p) { return p.AngUM == kAngUMDegMinSec; }},
        {"decimal degrees", [](auto& v) { v.AngUM = kAngUMDecimalDegrees; },
         [](const TProgPref& p) { return p.AngUM == kAngUMDecimalDegrees; }},
        {"folder upper-cased with a closing backslash", [](auto& v) { v.PregeoPath = " c:\\pregeo10 "; },
         [](const TProgPref& p) { return p.PregeoPath == "C:\\PREGEO10\\"; }},
        {"folder cut to 255 characters", [](auto& v) { v.PregeoPath = QString(300, QLatin1Char('a')); },
         [](const TProgPref& p) { return p.PregeoPath.View() == std::string(255, 'A'); }},
    };
    test::TTempFolder folder;
    for (const auto& row : rows) {
        // Each row gets a fresh preference object from the empty folder, so the rows cannot affect
        // one another. The stored letters start as 'N' and 'E'.
        TProgPref pref(folder.Path());
        TPreferenceValues values = PreferenceValuesOf(pref);
        row.Change(values);
        StorePreferenceValues(values, pref);
        EXPECT_TRUE(row.Holds(pref)) << row.Name;
    }
}

// The folder is trimmed and upper-cased, and a backslash is added unless one already ends it.
// Blank input stays empty, and a path ending in '/' still gains a backslash.
TEST(PreferenceValuesTest, FolderRule)
{
    const struct
    {
        const char* Typed;
        const char* Stored;
    } rows[] = {
        {"", ""}, {"   ", ""}, {"c:\\pregeo", "C:\\PREGEO\\"}, {"C:\\PREGEO\\", "C:\\PREGEO\\"},
        {"/home/ada/pregeo/", "/HOME/ADA/PREGEO/\\"}, {"d:\\più", "D:\\PIÙ\\"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NormalizedPregeoPath(QString::fromUtf8(row.Typed)), QString::fromUtf8(row.Stored)) << row.Typed;
}

// Options asked for now replace conflicting current ones. Screen and parent centre exclude each
// other, a computer browse drops the directory, ancestor and printer options, and a printer browse
// drops directories-only and domain. Path display brings the status line, and asking for path
// display when both are already set yields 0.
TEST(FolderDialogOptionsTest, NewlyAskedOptionsWinAndBringTheirCompanions)
{
    const struct
    {
        const char* Name;
        TFolderDialogOptions Current, Requested, Result;
    } rows[] = {
        {"default", 0, kDefaultFolderDialogOptions, kDefaultFolderDialogOptions},
        {"screen centre asked last", bfParentCenter, bfParentCenter | bfScreenCenter, bfScreenCenter},
        {"parent centre asked last", bfScreenCenter, bfParentCenter | bfScreenCenter, bfParentCenter},
        {"computers", bfFileSysDirsOnly, bfFileSysDirsOnly | bfFileSysAncestors | bfBrowseForPrinter | bfBrowseForComputer,
         bfBrowseForComputer},
        {"printers", 0, bfFileSysDirsOnly | bfDontGoBelowDomain | bfBrowseForPrinter | bfStatusText,
         bfBrowseForPrinter | bfStatusText},
        {"path display brings the status line", 0, bfShowPathInStatusArea, bfShowPathInStatusArea | bfStatusText},
        {"no status line, no path display", bfStatusText | bfShowPathInStatusArea, bfShowPathInStatusArea, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ResolveFolderDialogOptions(row.Current, row.Requested), row.Result) << row.Name;
}

// Horizontally the dialog is centred: 100 + (400 − 200) / 2 = 200 on the owner and (1000 − 200) /
// 2 = 400 on the screen. Without a centring option, or with an empty owner rectangle, the given
// place is kept.
TEST(FolderDialogOptionsTest, Placement)
{
    const QRect owner(100, 200, 400, 300);
    const QRect screen(0, 0, 1000, 900);
    const QSize size(200, 300);
    const QPoint place(7, 9);
    EXPECT_EQ(FolderDialogPlace(bfParentCenter, owner, screen, size, place), QPoint(200, 275));
    EXPECT_EQ(FolderDialogPlace(bfScreenCenter, owner, screen, size, place), QPoint(400, 200));
    EXPECT_EQ(FolderDialogPlace(0, owner, screen, size, place), place);
    EXPECT_EQ(FolderDialogPlace(bfParentCenter, QRect(), screen, size, place), place) << "no owner window";
}

// --- The dialog ----------------------------------------------------------------------------------------------

TEST_F(PreferencesDialogTest, OpensWithTheCurrentPreferences)
{
    Pref().NDecXY = 2;
    Pref().NDecQt = 1;
    Pref().NDecAngol = 4;
    // (No change to the existing comment.)
    Pref().NDecDist = 200;  // from a damaged file: shown as the largest the box takes
    Pref().DimSimb = 5;
    Pref().DimText = 7;
    Pref().ViewText = false;
    // The surrounding spaces test that the box shows the folder trimmed.
    Pref().PregeoPath = "  C:\\PREGEO\\  ";
    Pref().CoordEN = false;
    Pref().DistUM = 1;
    Pref().AngUM = kAngUMDegMinSec;
    Pref().AngPrec = 1;
    Pref().AzimutType = 0;
    Pref().SymbOrd = 'Y';
    Pref().SymbAsc = 'X';
    TfrmPreference form;
    // SetForm loads the current preferences into the controls, so it must come before any check of
    // their values.
    form.SetForm();

    EXPECT_EQ(form.windowTitle(), "Preferenze");
    auto* pages = Control<QTabWidget>(form, "pcPreferences");
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheet1");
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Unità misura"));
    EXPECT_EQ(Control<QSpinBox>(form, "edtDecimali")->value(), 2);
    EXPECT_EQ(Control<QSpinBox>(form, "edtDecQt")->value(), 1);
    EXPECT_EQ(Control<QSpinBox>(form, "edtdecAng")->value(), 4);
    EXPECT_EQ(Control<QSpinBox>(form, "edtDecDist")->value(), 9);
    EXPECT_EQ(Control<QSpinBox>(form, "edtDimSimb")->value(), 5);
    EXPECT_EQ(Control<QSpinBox>(form, "edtDimText")->value(), 7);
    EXPECT_FALSE(Control<QCheckBox>(form, "cbViewTxt")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(form, "edtPathPregeo")->text(), "C:\\PREGEO\\");
    EXPECT_TRUE(Control<QRadioButton>(form, "rbNE")->isChecked());
    // The radio texts are built from the two axis letters, so 'Y' and 'X' appear in them.
    EXPECT_EQ(Control<QRadioButton>(form, "rbEN")->text(), "Ordine X Y");
    EXPECT_EQ(Control<QRadioButton>(form, "rbNE")->text(), "Ordine Y X");
    EXPECT_EQ(Control<QComboBox>(form, "cbUMDist")->currentText(), "Piedi");
    EXPECT_TRUE(Control<QRadioButton>(form, "rbGMS")->isChecked());
    EXPECT_TRUE(Control<QComboBox>(form, "cbUMAngGMS")->isEnabled());
    // The precision list is matched by item data, not by position: AngPrec 1 selects the entry
    // whose data is 1.
    EXPECT_EQ(Control<QComboBox>(form, "cbUMAngGMS")->currentData().toInt(), 1);
    EXPECT_EQ(Control<QComboBox>(form, "cbAzimutType")->currentData().toInt(), 0);
}

// ExecutePreferences runs the dialog modally and returns true only when OK closes it. The edits
// are therefore queued beforehand through OnNextModal.
TEST_F(PreferencesDialogTest, OkStoresUnitsAndDecimalsAndTheShutDownSaveKeepsThem)
{
    OnNextModal([](QWidget& form) {
        TypeNumber(form, "edtDecimali", "1");
        TypeNumber(form, "edtDecDist", "15");  // 15 is refused: the box keeps the 1
        Control<QComboBox>(form, "cbUMDist")->setCurrentIndex(1);
        Click(form, "rbGD");
        Click(form, "rbNE");
        Click(form, "btnConferma");
    });
    EXPECT_TRUE(ExecutePreferences());
    EXPECT_EQ(Pref().NDecXY, 1);
    EXPECT_EQ(Pref().NDecDist, 1);
    EXPECT_EQ(Pref().DistUM, 1);
    EXPECT_EQ(Pref().AngUM, kAngUMDecimalDegrees);
    EXPECT_FALSE(Pref().CoordEN);
    // The folder box was not touched, so the folder is written back in the same normalised form.
    EXPECT_EQ(Pref().PregeoPath, "C:\\PREGEO\\") << "the folder is written back as it was";

    // Save writes to the test's data folder, and a second object read from that folder must see
    // the same values.
    ASSERT_TRUE(Pref().Save());
    const TProgPref reread(DataFolder());
    EXPECT_EQ(reread.NDecXY, 1);
    EXPECT_EQ(reread.NDecDist, 1);
    EXPECT_EQ(reread.DistUM, 1);
    EXPECT_EQ(reread.AngUM, kAngUMDecimalDegrees);
    EXPECT_FALSE(reread.CoordEN);
}

TEST_F(PreferencesDialogTest, CancelChangesNothing)
{
    OnNextModal([](QWidget& form) {
        TypeNumber(form, "edtDecimali", "7");
        Control<QComboBox>(form, "cbUMDist")->setCurrentIndex(1);
        Control<QLineEdit>(form, "edtPathPregeo")->setText("d:\\altro");
        Click(form, "btnExit");
    });
    EXPECT_FALSE(ExecutePreferences());
    // These are the values a new preference object holds in the empty data folder, and Cancel must
    // leave them unchanged.
    EXPECT_EQ(Pref().NDecXY, 3);
    EXPECT_EQ(Pref().DistUM, 0);
    EXPECT_EQ(Pref().PregeoPath, "C:\\PREGEO\\");
}

// "?" opens the help beside the dialog, which stays open with what was typed; OK then stores it.
TEST_F(PreferencesDialogTest, HelpKeepsTheDialogAndWhatWasTyped)
{
    test::TTempFolder help;
    // An empty Preferenze.htm in the help folder is enough for the topic to resolve to a page.
    QFile(help.FilePath(QStringLiteral("Preferenze.htm"))).open(QIODevice::WriteOnly);
    SetHelpFolder(help.Path());
    TRecordingHelpViewer viewer;
    // The guard swaps in the recording viewer only for this scope.
    TScopedHelpViewer viewerGuard(viewer);
    bool openAfterHelp = false;
    OnNextModal([&](QWidget& form) {
        TypeNumber(form, "edtDecimali", "7");
        Control<QComboBox>(form, "cbUMDist")->setCurrentIndex(1);
        Control<QLineEdit>(form, "edtPathPregeo")->setText("d:\\altro");
        Click(form, "btnHelp");
        // Read inside the callback, because the form closes once OK is clicked.
        openAfterHelp = form.isVisible() && QApplication::activeModalWidget() == &form;
        EXPECT_EQ(Control<QSpinBox>(form, "edtDecimali")->text(), "7");
        EXPECT_EQ(Control<QLineEdit>(form, "edtPathPregeo")->text(), "d:\\altro");
        Click(form, "btnConferma");
    });
    EXPECT_TRUE(ExecutePreferences());
    EXPECT_TRUE(openAfterHelp);
    ASSERT_EQ(viewer.Pages.size(), 1u);
    EXPECT_TRUE(viewer.Pages.front().path().endsWith("/Preferenze.htm"));
    EXPECT_EQ(Pref().NDecXY, 7);
    EXPECT_EQ(Pref().DistUM, 1);
    EXPECT_EQ(Pref().PregeoPath, "D:\\ALTRO\\");
    // Resets the help folder so that no later test looks in the temporary folder, which is deleted
    // at the end of scope.
    SetHelpFolder(QString());
}

TEST_F(PreferencesDialogTest, LettersAndAngleUnitFollowTheUser)
{
    TfrmPreference form;
    form.SetForm();
    // A non-modal form is shown so that key and mouse events reach its controls.
    form.show();
    QLineEdit* ordinate = Control<QLineEdit>(form, "txtSymbOrd");
    ordinate->clear();
    // The labels and radio texts follow the typed letter at once, before editing ends.
    QTest::keyClicks(ordinate, "Y");
    EXPECT_EQ(Control<QLabel>(form, "lblSymbOrd")->text(), "Y");
    EXPECT_EQ(Control<QLabel>(form, "lblSymbAsc")->text(), "E");
    EXPECT_EQ(Control<QRadioButton>(form, "rbEN")->text(), "Ordine E Y");
    EXPECT_EQ(Control<QRadioButton>(form, "rbNE")->text(), "Ordine Y E");

    ordinate->clear();
    // editingFinished is emitted directly, and an empty box is refilled with the stored letter.
    emit ordinate->editingFinished();
    EXPECT_EQ(ordinate->text(), "N") << "a letter box is never left empty";

    QComboBox* precision = Control<QComboBox>(form, "cbUMAngGMS");
    // The precision list is enabled only while degrees-minutes-seconds is chosen.
    EXPECT_TRUE(Control<QRadioButton>(form, "rbGC")->isChecked());
    EXPECT_FALSE(precision->isEnabled());
    Click(form, "rbGMS");
    EXPECT_TRUE(precision->isEnabled());
    precision->setCurrentIndex(0);
    Click(form, "rbGD");
    EXPECT_FALSE(precision->isEnabled());
    Click(form, "btnConferma");
    // Index 0 of the list carries the data 2, and it is kept even though decimal degrees ends up
    // chosen.
    EXPECT_EQ(Pref().AngPrec, 2) << "the precision is stored whatever the unit";
    EXPECT_EQ(Pref().SymbOrd, 'N');
}

// Each entry of the precision list says what an angle in degrees, minutes and seconds then shows.
TEST_F(PreferencesDialogTest, EachAnglePrecisionEntrySaysWhatTheAnglesShow)
{
    // 12°34'56.2" in radians. Rounding to whole seconds gives 56", to whole minutes 34'56" becomes
    // 35', and to whole degrees 12.58° becomes 13°.
    const double angle = (12.0 + 34.0 / 60.0 + 56.2 / 3600.0) * std::numbers::pi / 180.0;
    const struct
    {
        const char* Entry;
        const char* Shown;
    } rows[] = {
        {"Secondi interi", "12d34'56\""},
        {"Primi interi", "12d35'"},
        {"Gradi interi", "13d"},
    };
    TfrmPreference form;
    form.SetForm();
    form.show();
    QComboBox* precision = Control<QComboBox>(form, "cbUMAngGMS");
    ASSERT_EQ(precision->count(), static_cast<int>(std::size(rows)));
    Click(form, "rbGMS");
    for (int index = 0; index < precision->count(); ++index) {
        // Each entry is reached by keyboard, Home then Down once per index, as a user would choose
        // it.
        precision->setFocus();
        QTest::keyClick(precision, Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(precision, Qt::Key_Down);
        // OK stores the precision on each pass, and the angle is then formatted with the stored
        // value.
        Click(form, "btnConferma");
        EXPECT_EQ(precision->currentText().toStdString(), rows[index].Entry);
        EXPECT_EQ(FormatAngle(kUnitDms, 0, Pref().AngPrec, angle, false), rows[index].Shown)
            << "entry " << precision->currentText().toStdString();
    }
}

TEST_F(PreferencesDialogTest, ForeignMessageFileHidesThePregeoPageAndKeepsTheFolder)
{
    // The shipped preference messages plus an entry in group 999; with them the form hides tab 0
    // and opens on tabFormat.
    std::vector<ovs::TMessageEntry> entries = ShippedMessages("8511-preferences.txt");
    entries.push_back({999, 2, QStringLiteral("1"), QStringLiteral("test")});
    test::TInstalledMessages english(entries);
    Pref().PregeoPath = " c:\\pregeo ";
    TfrmPreference form;
    form.SetForm();
    auto* pages = Control<QTabWidget>(form, "pcPreferences");
    EXPECT_FALSE(pages->isTabVisible(0));
    EXPECT_EQ(pages->currentWidget()->objectName(), "tabFormat");
    Click(form, "btnConferma");
    // The folder is still normalised on OK even though its page is hidden.
    EXPECT_EQ(Pref().PregeoPath, "C:\\PREGEO\\");
}

TEST_F(PreferencesDialogTest, TheEllipsisChoosesTheFolderInTheFolderDialog)
{
    test::TTempFolder root;
    ASSERT_TRUE(QDir(root.Path()).mkpath(QStringLiteral("pregeo/dati")));
    const QString start = QDir::cleanPath(root.FilePath(QStringLiteral("pregeo")));
    const QString chosen = QDir::cleanPath(root.FilePath(QStringLiteral("pregeo/dati")));
    TfrmPreference form;
    form.SetForm();
    form.show();
    QLineEdit* folder = Control<QLineEdit>(form, "edtPathPregeo");

    // A cancelled pass must leave the box with the starting folder, and a confirmed pass puts the
    // chosen folder in it.
    for (const bool confirm : {false, true}) {
        folder->setText(start);
        OnNextModal([&](QWidget& browser) {
            EXPECT_EQ(browser.windowTitle(), "Cartella Pregeo");
            EXPECT_EQ(Control<QLabel>(browser, "lblText")->text(), QStringLiteral("Scegliere la cartella in cui è installato Pregeo."));
            auto* tree = Control<QTreeView>(browser, "tvFolders");
            auto* model = static_cast<QFileSystemModel*>(tree->model());
            EXPECT_EQ(model->filePath(tree->currentIndex()), start) << "the folder in the box is preselected";
            tree->setCurrentIndex(model->index(chosen));
            EXPECT_FALSE(Control<QLabel>(browser, "lblStatus")->text().isEmpty());
            EXPECT_EQ(Control<QLabel>(browser, "lblStatus")->toolTip(), chosen);
            if (confirm)
                static_cast<QDialog&>(browser).accept();
            else
                static_cast<QDialog&>(browser).reject();
        });
        Click(form, "btnPathPregeo");
        EXPECT_EQ(folder->text(), confirm ? chosen : start) << confirm;
    }
    Click(form, "btnConferma");
    // The stored folder is in the active code page, upper-cased, with a closing backslash.
    EXPECT_EQ(Pref().PregeoPath.Str(), ToCodePage(chosen.toUpper() + "\\"));
}

// A folder's name is shown as it stands under the tree, whatever characters it holds.
TEST_F(PreferencesDialogTest, TheFolderDialogShowsTheChosenFolderAsPlainText)
{
    test::TTempFolder root;
    // The folder name holds markup characters, to see whether the status label renders them.
    const QString chosen = QDir::cleanPath(root.FilePath(QStringLiteral("<h1>Pregeo")));
    ASSERT_TRUE(QDir().mkpath(chosen));
    TfrmPreference form;
    form.SetForm();
    form.show();
    Control<QLineEdit>(form, "edtPathPregeo")->setText(chosen);
    OnNextModal([&](QWidget& browser) {
        const QLabel* status = Control<QLabel>(browser, "lblStatus");
        EXPECT_TRUE(status->text().endsWith(QStringLiteral("<h1>Pregeo"))) << status->text().toStdString();
        // A label renders markup when its format is RichText, or when it is AutoText and Qt judges
        // the text to look like rich text.
        const bool rendered = status->textFormat() == Qt::RichText ||
                              (status->textFormat() == Qt::AutoText && Qt::mightBeRichText(status->text()));
        EXPECT_FALSE(rendered) << "the folder's name is rendered as markup";
        static_cast<QDialog&>(browser).reject();
    });
    Click(form, "btnPathPregeo");
}

TEST_F(PreferencesDialogTest, AMissingFolderOpensTheTreeWithNothingChosen)
{
    // This dialog is run without the preferences form, so it is checked on its own.
    TFolderDialog dialog;
    dialog.Directory = mDataFolder.FilePath(QStringLiteral("nowhere"));
    OnNextModal([](QWidget& browser) {
        EXPECT_FALSE(Control<QTreeView>(browser, "tvFolders")->currentIndex().isValid());
        auto* buttons = browser.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_FALSE(buttons->button(QDialogButtonBox::Ok)->isEnabled()) << "no folder, no OK";
        static_cast<QDialog&>(browser).reject();
    });
    EXPECT_FALSE(dialog.Execute(nullptr));
    // Execute returns false when cancelled and leaves Directory empty, because no folder was
    // selected.
    EXPECT_TRUE(dialog.Directory.isEmpty());
}

// The special folders stand for the user's folders of the same purpose, when they exist.
TEST(FolderDialogRootTest, SpecialFoldersAndTheTreeTheyRoot)
{
    test::EnsureTestApplication();
    test::TTempFolder home;
    // HOME and the XDG variables point into the temporary folder, so standard locations resolve
    // there. Documents exists there; Desktop does not, so its path is empty.
    const test::TScopedEnv homeEnv("HOME", home.Path().toUtf8());
    const test::TScopedEnv configEnv("XDG_CONFIG_HOME", home.FilePath(QStringLiteral(".config")).toUtf8());
    const test::TScopedEnv dataEnv("XDG_DATA_HOME", home.FilePath(QStringLiteral(".local/share")).toUtf8());
    ASSERT_TRUE(QDir(home.Path()).mkpath(QStringLiteral("Documents/lavori")));
    ASSERT_TRUE(QDir(home.Path()).mkpath(QStringLiteral("altro")));
    const QString documents = QDir::cleanPath(home.FilePath(QStringLiteral("Documents")));
    const struct
    {
        TShellFolder Folder;
        QString Path;
    } rows[] = {
        {TShellFolder::sfoDesktopExpanded, QString()},
        {TShellFolder::sfoPersonal, documents},
        {TShellFolder::sfoDesktop, QString()},  // no desktop folder here
        {TShellFolder::sfoControlPanel, QString()},
        {TShellFolder::sfoMyComputer, QStringLiteral("/")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShellFolderPath(row.Folder), row.Path) << static_cast<int>(row.Folder);

    const struct
    {
        const char* Name;
        QString Directory;
        QString Selected;
    } opens[] = {
        {"a folder within the root is preselected", documents + QStringLiteral("/lavori"),
         documents + QStringLiteral("/lavori")},
        {"a folder outside the root is not", home.FilePath(QStringLiteral("altro")), QString()},
    };
    // With Documents as the root, a folder inside it is preselected; one outside it leaves nothing
    // selected.
    for (const auto& open : opens) {
        TFolderDialog dialog;
        dialog.RootFolder = TShellFolder::sfoPersonal;
        dialog.Directory = open.Directory;
        OnNextModal([&](QWidget& browser) {
            auto* tree = Control<QTreeView>(browser, "tvFolders");
            auto* model = static_cast<QFileSystemModel*>(tree->model());
            EXPECT_EQ(model->filePath(tree->rootIndex()), documents) << open.Name;
            EXPECT_EQ(tree->currentIndex().isValid() ? model->filePath(tree->currentIndex()) : QString(), open.Selected)
                << open.Name;
            static_cast<QDialog&>(browser).reject();
        });
        EXPECT_FALSE(dialog.Execute(nullptr));
    }

    TFolderDialog computers;
    // Asking for a computer browse also moves the root to the network.
    computers.SetOptions(bfBrowseForComputer);
    EXPECT_EQ(computers.RootFolder, TShellFolder::sfoNetwork) << "a computer browse starts at the network";
}

// A check box of the owner's form travels onto the dialog's button row: its clicks reach the owner at
// once, it follows OK's state, and OK alone writes its state back, without a click. The owner hears
// the dialog show, each folder chosen and the close.
TEST_F(PreferencesDialogTest, TheCustomButtonAndTheEventsOfTheFolderDialog)
{
    ASSERT_TRUE(QDir(mDataFolder.Path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(mDataFolder.Path()).mkpath(QStringLiteral("b")));
    const QString a = QDir::cleanPath(mDataFolder.FilePath(QStringLiteral("a")));
    const QString b = QDir::cleanPath(mDataFolder.FilePath(QStringLiteral("b")));
    QWidget form;
    auto* source = new QCheckBox(QStringLiteral("Anche le sottocartelle"), &form);
    std::vector<bool> clicks;
    // Records each click that reaches the owner's check box, to count the ones the copy forwards.
    QObject::connect(source, &QCheckBox::clicked, [&clicks](bool checked) { clicks.push_back(checked); });

    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        clicks.clear();
        TFolderDialog dialog;
        // The dialog puts a copy of this box on its button row, named btnCustom, and removes it
        // once closed.
        dialog.CustomButton = source;
        dialog.Directory = a;
        QStringList heard;
        dialog.OnShow = [&] { heard << QStringLiteral("show"); };
        dialog.OnChange = [&] { heard << QStringLiteral("change ") + QDir::fromNativeSeparators(dialog.Directory); };
        dialog.OnClose = [&] { heard << QStringLiteral("close"); };
        OnNextModal([&](QWidget& browser) {
            auto* copy = Control<QCheckBox>(browser, "btnCustom");
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(dialog.CustomButtonCopy(), copy);
            EXPECT_EQ(copy->text(), source->text());
            QPushButton* ok = browser.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            const QPoint okAt = ok->mapTo(&browser, QPoint(0, 0));
            const QPoint copyAt = copy->mapTo(&browser, QPoint(0, 0));
            EXPECT_LT(copyAt.x(), okAt.x()) << "on the button row, at its left";
            EXPECT_NEAR(copyAt.y() + copy->height() / 2, okAt.y() + ok->height() / 2, ok->height() / 2);
            EXPECT_TRUE(copy->isEnabled());
            QTest::mouseClick(copy, Qt::LeftButton);
            EXPECT_EQ(clicks, std::vector<bool>{true}) << "the click reached the owner";
            EXPECT_FALSE(source->isChecked()) << "the state waits for OK";

            auto* tree = Control<QTreeView>(browser, "tvFolders");
            auto* model = static_cast<QFileSystemModel*>(tree->model());
            // Clearing the selection disables OK, and the copy is disabled along with it.
            tree->setCurrentIndex(QModelIndex());
            EXPECT_FALSE(ok->isEnabled());
            EXPECT_FALSE(copy->isEnabled()) << "the copy follows OK";
            tree->setCurrentIndex(model->index(b));
            EXPECT_TRUE(copy->isEnabled());
            if (confirm)
                ok->click();
            else
                static_cast<QDialog&>(browser).reject();
        });
        EXPECT_EQ(dialog.Execute(&form), confirm);
        // The events arrive in order: show, a change for the preselected folder, a change for each
        // later pick, and close.
        EXPECT_EQ(heard, QStringList({QStringLiteral("show"), QStringLiteral("change ") + a,
                                      QStringLiteral("change ") + b, QStringLiteral("close")}));
        EXPECT_EQ(source->isChecked(), confirm) << "OK writes the state back";
        EXPECT_EQ(clicks.size(), 1u) << "without a click of the source";
        EXPECT_EQ(dialog.CustomButtonCopy(), nullptr);
        // Unchecks the source so that the next pass starts from the same state.
        source->setChecked(false);
    }
}

TEST_F(PreferencesDialogTest, TheCoordinatesFrameShowsLengthsInTheChosenUnit)
{
    test::TInstalledTables tables;
    TCoordRec rec;
    InitCoordRec(rec);
    rec.PointName = "P1";
    rec.Point.X = 30.48;
    rec.Point.Y = 3.048;
    // The point's coordinates are 30.48 and 3.048 in metres, that is 100 and 10 feet.
    tables.Coord().Add(rec);
    OnNextModal([](QWidget& form) {
        // Entry 1 of the distance unit list is feet ("Piedi", as the first dialog test shows).
        // With two decimals the two lengths show as 100.00 and 10.00.
        Control<QComboBox>(form, "cbUMDist")->setCurrentIndex(1);
        TypeNumber(form, "edtDecimali", "2");
        Click(form, "btnConferma");
    });
    ASSERT_TRUE(ExecutePreferences());

    TfraTbCoord frame;
    frame.resize(700, 300);
    frame.show();
    frame.RefreshCoordinates();
    EXPECT_EQ(frame.Grid()->IndexAt(4, 1).data().toString(), "100.00");
    EXPECT_EQ(frame.Grid()->IndexAt(5, 1).data().toString(), "10.00");
}

// --- The about box ---------------------------------------------------------------------------------------------

TEST_F(PreferencesDialogTest, TheAboutBoxShowsTitleVersionAndNotices)
{
    TfrmAbout box;
    // SetProgram fills the title and the name and description labels from its arguments.
    box.SetProgram(QStringLiteral("Pelmora"), ProgramDescription());
    EXPECT_EQ(box.windowTitle(), "Informazioni su Pelmora");
    EXPECT_EQ(Control<QLabel>(box, "lblNamePrg")->text(), "Pelmora");
    EXPECT_EQ(Control<QLabel>(box, "lbDesc")->text(), "Scarico, calcolo ed esportazione dei rilievi topografici");
    EXPECT_EQ(Control<QLabel>(box, "lbProd")->text(), QStringLiteral("Versione " PELMORA_EXPECTED_VERSION));
    EXPECT_TRUE(Control<QLabel>(box, "lbCopyr1")->text().contains("Korvain"));
    EXPECT_TRUE(Control<QLabel>(box, "Label4")->text().startsWith("Questo programma"));
    EXPECT_EQ(Control<QTabWidget>(box, "pcAbout")->currentWidget()->objectName(), "tabUser");

    // ShowAboutBox runs modally, so the click on its OK button is queued before the call.
    OnNextModal([](QWidget& shown) { Click(shown, "OKButton"); });
    ShowAboutBox(nullptr, QStringLiteral("Pelmora"), QString());
}


}  // namespace
}  // namespace pelmora
