/*
 * Drives the companion's format dialogs through real conversions and through the Settings window,
 * answering each modal dialog from a zero-delay timer that fires only once that dialog's own event
 * loop is running. Convert builds a writer registry whose questions go through the document's
 * dialogs, queues the user's actions and then runs ConvertFile; WhenShown queues the same kind of
 * action, so an action inside one dialog can answer the next dialog it opens. The tests check what
 * each dialog shows first, what it refuses and with which notice, and what reaches the written
 * file and the ini file in the fixture's temporary folder.
 */
#include "companion/FieldNamesDlg.h"
#include "companion/FileConversion.h"
#include "companion/FullRowListCtrl.h"
#include "companion/MainFrame.h"
#include "companion/MovrelDoc.h"
#include "companion/NewFieldNameDlg.h"
#include "companion/P2pUnitsDlg.h"
#include "companion/PointFormatDlg.h"
#include "companion/PropSheetUserDef.h"
#include "companion/RadioGroup.h"
#include "companion/SettingsDlg.h"
#include "companion/UserDefHeaderPg.h"
#include "companion/UserDefLinePg.h"
#include "companion/UserFormatDlg.h"
#include "companion/WriterDialogs.h"
#include "companion/WriterRegistry.h"
#include "support/RecordingNotifier.h"
#include "MovrelGuiFixtures.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace movrel {
namespace {

using pelmora::test::TTempFolder;

// Numbers handed to ConvertFile: the type of the sample input, and the output types that pick the
// user-defined writer and the P2P writer.
constexpr int kDc1zInput = 1, kUserDefinedOutput = 9, kP2pOutput = 10;
// Rows of the field lists, which follow the field order: PPT is row 13, PPD row 14 (checked on the
// pages below) and PPC row 15.
constexpr int kPptRow = 13, kPpcRow = 15;

// The file written in the second test shows what this input holds: one station, then point 101
// with code TREE and point 102 without a code.
const QString kInput = QStringLiteral(PELMORA_TEST_DATA_DIR "/companion/dc1z_header_station_two_points.dc1");

class UserFormatDialogsTest : public ::testing::Test
{
protected:
    // Every dialog needs a QApplication; one is made sure of once for the whole suite.
    static void SetUpTestSuite() { pelmora::test::EnsureTestApplication(); }

    // Each test has its own temporary folder, so formats and field names stored by one test never
    // reach another.
    QString IniPath() const { return mFolder.FilePath(QStringLiteral("Movrel.ini")); }

    // Converts the sample job to the output type while `user` answers the dialogs.
    TConvertResult Convert(CMovrelDoc& doc, int outputType, const QString& output, const std::function<void()>& user)
    {
        // A fresh registry for each call; its writers ask their questions through dialogs of
        // `doc`, so a change made in a dialog is kept in the document's settings.
        CWriterRegistry writers;
        RegisterWriters(writers, DialogQuestions(doc));
        TConvertOptions options;
        options.Writers = &writers;
        // Queued with a zero delay, `user` runs only after ConvertFile has opened its modal dialog
        // and that dialog's event loop processes the timer; a `user` that finds no dialog fails
        // its ASSERT instead of hanging.
        QTimer::singleShot(0, user);
        return ConvertFile(kDc1zInput, kInput, outputType, output, options);
    }

    // Holds Movrel.ini and the output files, and is removed with the fixture.
    TTempFolder mFolder;
    // Collects the notices the dialogs raise, so tests can check both refusals and the absence of
    // any notice.
    pelmora::test::TRecordingNotifier mNotices;
};

// Acts in the shown dialog of the type once the event loop runs (a modal dialog opened next).
template <class TDialog>
void WhenShown(const std::function<void(TDialog&)>& user)
{
    // With no receiver the lambda is queued to the application and runs inside whichever modal
    // loop is spinning next; `user` is copied in because the caller's function object may be gone
    // by then.
    QTimer::singleShot(0, [user] {
        TDialog* dialog = test::FindShown<TDialog>();
        ASSERT_NE(dialog, nullptr);
        user(*dialog);
        // Rejecting a dialog the action left open ends its exec, so a forgotten answer fails the
        // checks instead of blocking the test.
        if (dialog->isVisible())
            dialog->reject();
    });
}

TEST_F(UserFormatDialogsTest, TheP2pUnitsChosenReachTheFileHeader)
{
    CMovrelDoc doc(IniPath(), {});
    // Accepting writes a.p2p; rejecting must end the conversion as WriteCancelled and leave no
    // b.p2p behind.
    for (const bool accept : {true, false}) {
        const QString output = mFolder.FilePath(accept ? QStringLiteral("a.p2p") : QStringLiteral("b.p2p"));
        const TConvertResult result = Convert(doc, kP2pOutput, output, [accept] {
            CP2pUnitsDlg* dialog = test::FindShown<CP2pUnitsDlg>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select the used units"));
            // Each radio group is listed with the title and button labels it must show, in button
            // order.
            const struct
            {
                CRadioGroup* Group;
                const char* Title;
                QStringList Labels;
            } groups[] = {
                {dialog->LengthGroup(), "Length", {"Meter", "Int Feet", "Us Feet"}},
                {dialog->AngleGroup(),
                 "Angle",
                 {"Goniometric", "Degrees,Minutes,Seconds", "Decimal degrees", "Rad", "mil"}},
                {dialog->DirectionGroup(), "Angle direction", {"Clockwise", "CounterClockwise"}},
            };
            for (const auto& group : groups) {
                EXPECT_EQ(group.Group->title(), group.Title);
                // A fresh document stores no units, so every group opens on button 0.
                EXPECT_EQ(group.Group->Checked(), 0) << group.Title << ": each group starts on its first button";
                QStringList labels;
                for (int i = 0; i < group.Group->Count(); ++i)
                    labels.append(group.Group->Button(i)->text());
                EXPECT_EQ(labels, group.Labels) << group.Title;
            }
            // Picks index 2 of Length (Us Feet), index 3 of Angle (Rad) and index 1 of Angle
            // direction (CounterClockwise); the header checked at the end spells these as US_FEET,
            // RAD and CCW.
            dialog->LengthGroup()->Button(2)->setChecked(true);
            dialog->AngleGroup()->Button(3)->setChecked(true);
            dialog->DirectionGroup()->Button(1)->setChecked(true);
            accept ? dialog->accept() : dialog->reject();
        });
        // Cancelling the units question is reported as a cancelled write, not as a failure.
        EXPECT_EQ(result.Status, accept ? TConvertStatus::Done : TConvertStatus::WriteCancelled);
        EXPECT_EQ(QFile::exists(output), accept);
    }
    // Only the accepted run wrote a file; its header line carries the three choices after NEZ,
    // separated by commas.
    EXPECT_TRUE(mFolder.Read("a.p2p").startsWith("H\tNEZ,US_FEET,RAD,CCW\r\n"));
}

// The whole road: the format chosen last is preselected, the sheet opens on the header, a field is
// placed on the point page, and the file is written with what was applied.
TEST_F(UserFormatDialogsTest, ConvertAsksTheFormatShowsItsDefinitionAndWritesIt)
{
    {
        // Settings are stored before the document opens them; the braces drop `stored` first, so
        // the document reads the file just saved.
        CMovrelSettings stored;
        // Format 1 (the second button) is the one chosen last; format 2 gets PPT at position 1
        // with format "4" and a station end string holding an escaped tab.
        stored.UserDefaultType = 1;
        stored.UserFormats[2].Point.Fields[kPptRow] = {QString(), 1, QStringLiteral("4")};
        stored.UserFormats[2].Station.EndString = QStringLiteral("station\\tend");
        ASSERT_TRUE(stored.Save(IniPath()));
    }
    CMovrelDoc doc(IniPath(), {});
    const QString output = mFolder.FilePath(QStringLiteral("out.txt"));
    const TConvertResult result = Convert(doc, kUserDefinedOutput, output, [] {
        CUserFormatDlg* choice = test::FindShown<CUserFormatDlg>();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->windowTitle(), QStringLiteral("Select which user-defined format"));
        // The preselected button is the stored UserDefaultType.
        EXPECT_EQ(choice->FormatGroup()->Checked(), 1) << "the format chosen last";
        // Buttons are labelled from 1, so button 2 ("3") selects UserFormats[2], the format
        // prepared above.
        EXPECT_EQ(choice->FormatGroup()->Button(2)->text(), QStringLiteral("3"));
        choice->FormatGroup()->Button(2)->setChecked(true);

        // Queued before the choice is accepted, so it runs once the next modal dialog, the
        // definition sheet, is up.
        WhenShown<CPropSheetUserDef>([](CPropSheetUserDef& sheet) {
            EXPECT_EQ(sheet.windowTitle(), QStringLiteral("User Defined export"));
            QTabWidget* pages = sheet.Pages();
            ASSERT_EQ(pages->count(), 3);
            // Pages in order Header, Station, Point; the sheet opens on the header.
            EXPECT_EQ(pages->tabText(0) + pages->tabText(1) + pages->tabText(2), QStringLiteral("HeaderStationPoint"));
            EXPECT_EQ(pages->currentIndex(), 0);
            // Typed with a bare line feed; the header page hands it back with CR LF, as checked
            // after OK.
            sheet.HeaderPage()->TextEdit()->setPlainText(QStringLiteral("First\nSecond"));

            pages->setCurrentIndex(2);
            CUserDefLinePg* point = sheet.PointPage();
            // The stored PPT placement shows position 1 in column 2 and format "4" in column 3.
            EXPECT_EQ(point->FieldList()->CellText(kPptRow, 2), QStringLiteral("1"));
            EXPECT_EQ(point->FieldList()->CellText(kPptRow, 3), QStringLiteral("4"));
            // EditRow opens the field dialog for the selected row, here PPC.
            point->FieldList()->topLevelItem(kPpcRow)->setSelected(true);
            // Queued before EditRow, so it answers the field dialog that EditRow opens modally.
            WhenShown<CPointFormatDlg>([](CPointFormatDlg& field) {
                EXPECT_EQ(field.FieldNameEdit()->text(), QStringLiteral("PPC"));
                EXPECT_TRUE(field.FieldNameEdit()->isReadOnly());
                // The pre string is kept as typed, backslash and t; the writer turns it into a
                // tab.
                field.PreStringEdit()->setText(QStringLiteral("\\t"));
                field.PositionEdit()->setText(QStringLiteral("2"));
                // "-6" left-aligns in six characters: TREE becomes "TREE  " in the written file,
                // while PPT's "4" right-aligns 101 as " 101".
                field.FormattingEdit()->setText(QStringLiteral("-6"));
                field.accept();
            });
            // Returns only after the queued action has accepted the field dialog, so the page is
            // already marked modified.
            point->EditRow();
            EXPECT_TRUE(point->IsModified());
            sheet.OnOK();
            EXPECT_EQ(sheet.result(), QDialog::Accepted);
            // The example lists the fields by position with their escapes as typed.
            EXPECT_EQ(point->ExampleList()->topLevelItem(0)->text(0), QStringLiteral("PPT\\tPPC"));
            EXPECT_EQ(sheet.HeaderPage()->HeaderText(), QStringLiteral("First\r\nSecond"));
        });
        choice->accept();
    });
    // Each line ends in CR LF: the two header lines, the station line with only its end string
    // expanded, then one line per point; point 102 has no code, so only PPC's tab is written.
    ASSERT_EQ(result.Status, TConvertStatus::Done) << result.Message.toStdString();
    EXPECT_EQ(mFolder.Read("out.txt").toStdString(), "First\r\nSecond\r\n"
                                                     "station\tend\r\n"
                                                     " 101\tTREE  \r\n"
                                                     " 102\t\r\n");

    // Reloading the file shows that the sheet's OK saved the choice, the header and the placement
    // as they were typed.
    CMovrelSettings stored;
    ASSERT_TRUE(stored.Load(IniPath()));
    EXPECT_EQ(stored.UserDefaultType, 2);
    EXPECT_EQ(stored.UserFormats[2].HeaderText, QStringLiteral("First\r\nSecond"));
    EXPECT_EQ(stored.UserFormats[2].Point.Fields[kPpcRow], (TFieldPlacement{"\\t", 2, "-6"}));
    // Format 1 was only preselected, never edited, so it keeps its defaults.
    EXPECT_EQ(stored.UserFormats[1], TUserFormat{}) << "only the chosen format is touched";
    EXPECT_TRUE(mNotices.Notices().empty());
}

TEST_F(UserFormatDialogsTest, TheSheetRefusesNumberingWithGapsOrRepeats)
{
    CMovrelDoc doc(IniPath(), {});
    const struct
    {
        const char* Name;
        std::vector<std::pair<int, const char*>> Positions;  // row, position text
        bool Accepted;
    } rows[] = {
        {"1 and 3", {{0, "1"}, {5, "3"}}, false},
        {"2 and 3", {{0, "2"}, {5, "3"}}, false},
        {"1 and 1", {{0, "1"}, {5, "1"}}, false},
        {"0 is no position", {{0, "1"}, {5, "0"}}, true},
        {"1 and 2", {{0, "2"}, {5, "1"}}, true},
    };
    for (const auto& row : rows) {
        mNotices.Clear();
        // The sheet edits format 0 of the document; that format is checked and reset below.
        CPropSheetUserDef sheet(QStringLiteral("x"), 0, doc);
        sheet.show();
        // Visiting the station page and coming back leaves the header page current, so the check
        // that the sheet ends on page 1 shows that the refusal switched to the station page.
        sheet.Pages()->setCurrentIndex(1);
        sheet.Pages()->setCurrentIndex(0);
        // Writes the position column (2) of station rows 0 and 5; the rows run in reverse order in
        // the "1 and 2" case, which must still be accepted.
        for (const auto& [fieldRow, text] : row.Positions)
            sheet.StationPage()->FieldList()->SetCellText(fieldRow, 2, QString::fromLatin1(text));
        sheet.OnOK();
        EXPECT_EQ(sheet.result() == QDialog::Accepted, row.Accepted) << row.Name;
        EXPECT_EQ(mNotices.AnyContains(QStringLiteral("Numbering not consistent. Please correct.")), !row.Accepted)
            << row.Name;
        if (!row.Accepted) {
            EXPECT_EQ(sheet.Pages()->currentIndex(), 1) << row.Name << ": the sheet shows the refusing page";
            // A refused OK takes nothing: the field keeps the default position -1.
            EXPECT_EQ(doc.Settings().UserFormats[0].Station.Fields[0].Pos, -1) << row.Name << ": nothing is taken";
        }
        // Resets format 0 so the next row starts from the defaults even after an accepted OK.
        doc.Settings().UserFormats[0] = TUserFormat{};
    }
}

// The position is a place from 1 to 38 or none: one past 38 (or 0) was taken and the field never
// written. The formatting is what the writer follows, or none: a width of 999 became 400, a layout with a
// letter the default, both without a word.
TEST_F(UserFormatDialogsTest, PointFormatRefusesWhatTheWriterCannotUse)
{
    // Refusals are whole notice texts, each ending in a line feed.
    const char* const kPosition =
        "The position is the place of the field on the line, a number from 1 to 38; leave it empty when the field "
        "is not written.\n";
    const char* const kFormatting =
        "The formatting holds flags (- + 0 # or a blank), a width of at most 400 and a point with a precision of at "
        "most 60, such as 8.3 or -10; leave it empty for the default.\n";
    const struct
    {
        const char* Position;
        const char* Formatting;
        const char* Refusal;  // empty: accepted
    } rows[] = {
        {"", "", ""},          {"1", "8.3", ""},         {"38", "-10", ""},      {"5", "+08.2", ""},
        {"2", "400.60", ""},   {"3", "0400", ""},        {"39", "", kPosition},  {"0", "", kPosition},
        {"100", "", kPosition}, {"1", "999", kFormatting}, {"1", "8.61", kFormatting}, {"1", "8.3f", kFormatting},
        {"1", "%d", kFormatting}, {"1", "1.2.3", kFormatting}, {"1", "0999", kFormatting},
    };
    for (const auto& row : rows) {
        const std::string name = std::string("position \"") + row.Position + "\", formatting \"" + row.Formatting + "\"";
        mNotices.Clear();
        // Built for PPT and never shown: OnOK alone runs the checks.
        CPointFormatDlg dialog(QStringLiteral("PPT"), QString(), QString(), QString());
        dialog.PositionEdit()->setText(QString::fromLatin1(row.Position));
        dialog.FormattingEdit()->setText(QString::fromLatin1(row.Formatting));
        dialog.OnOK();
        // Accepted exactly when the row expects no refusal.
        EXPECT_EQ(dialog.result() == QDialog::Accepted, *row.Refusal == '\0') << name;
        // The collected notices must equal the refusal, so an accepted row raises none and a
        // refused row raises just its own text; for example "0999" is refused because a width of
        // 999 exceeds 400, even with the 0 flag.
        EXPECT_EQ(mNotices.AllTexts(), row.Refusal) << name;
    }
}

// Field Names from the Settings dialog: saved at once, shown by the definition pages afterwards.
TEST_F(UserFormatDialogsTest, FieldNamesAreStoredAtOnceAndShownOnThePages)
{
    CMovrelDoc doc(IniPath(), {});
    CMainFrame frame(doc);
    // Queued before OnSettings, so it answers the Settings dialog that OnSettings runs modally.
    WhenShown<CSettingsDlg>([this](CSettingsDlg& settings) {
        EXPECT_EQ(settings.FieldNamesButton()->text(), QStringLiteral("Field Names"));
        // Queued before the button is clicked, so it answers the field-name dialog the click
        // opens.
        WhenShown<CFieldNamesDlg>([this](CFieldNamesDlg& names) {
            CFullRowListCtrl* list = names.List();
            // One row per field: the same 38 fields whose positions run from 1 to 38.
            ASSERT_EQ(list->topLevelItemCount(), 38);
            EXPECT_EQ(list->headerItem()->text(0) + "|" + list->headerItem()->text(1), "Field Name|Translation");
            // Nothing is selected yet, so EditRow only raises a notice; this is the first of the
            // three counted at the end.
            names.EditRow();
            EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("No field selected")));

            list->topLevelItem(kPptRow)->setSelected(true);
            WhenShown<CNewFieldNameDlg>([](CNewFieldNameDlg& name) {
                EXPECT_EQ(name.FieldNameEdit()->text(), QStringLiteral("PPT"));
                name.TranslationEdit()->setText(QStringLiteral("Punto n°"));
                name.accept();
            });
            // Opens the name dialog for PPT; the queued action sets its translation.
            names.EditRow();
            EXPECT_EQ(list->CellText(kPptRow, 1), QStringLiteral("Punto n°"));
            // A separate QSettings reads the file while the Field Names dialog is still open,
            // showing that the name was saved at once.
            EXPECT_EQ(QSettings(IniPath(), QSettings::IniFormat).value("fieldnames/PPT").toString(),
                      QStringLiteral("Punto n°"))
                << "stored before the dialog closes";
        });
        settings.FieldNamesButton()->click();
    });
    frame.OnSettings();

    // A new document reads the names back from the file, so the pages show what was stored, not
    // what was held in memory.
    CMovrelDoc reopened(IniPath(), {});
    CPropSheetUserDef sheet(QStringLiteral("x"), 0, reopened);
    sheet.show();
    for (int page : {1, 2}) {
        sheet.Pages()->setCurrentIndex(page);
        auto* linePage = static_cast<CUserDefLinePg*>(sheet.Pages()->currentWidget());
        // Column 0 shows the translation for PPT, while the next row still shows its field id PPD.
        EXPECT_EQ(linePage->FieldList()->CellText(kPptRow, 0), QStringLiteral("Punto n°")) << page;
        EXPECT_EQ(linePage->FieldList()->CellText(kPptRow + 1, 0), QStringLiteral("PPD")) << page;
        // Raises one notice per page, two in all, which together with the earlier one makes the
        // three counted below.
        linePage->EditRow();  // nothing selected
    }
    EXPECT_EQ(mNotices.Notices().size(), 3u);
}

}  // namespace
}  // namespace movrel
