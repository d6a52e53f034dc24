// The ASCII and DXF roads of the export wizard driven as a user drives them: the choice on the home
// page, the file name typed, fields and options chosen, Next pressed; the file written is the one the
// writers write for the same choices.

#include "exchange/AsciiExport.h"
#include "exchange/DxfExport.h"
#include "exchange/wizards/ExportWizard.h"
#include "model/AppContext.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/ProgPref.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace pelmora {
namespace {

using test::TRecordingNotifier;

// Fixture for the ASCII and DXF roads. It installs one coordinate point and one field book row for
// P1, and points the global preferences at its own TProgPref. Each test builds a fresh wizard, but
// all wizards in a test share mMemory.
class ExportWizardRoadsTest : public ::testing::Test
{
protected:
    // The test application is ensured before any widget is built.
    ExportWizardRoadsTest()
    {
        test::EnsureTestApplication();
        // App().ProgPref points at a member, so the destructor resets it to null; otherwise later
        // tests would see a pointer to a destroyed object.
        App().ProgPref = &mPref;
        TCoordRec point;
        InitCoordRec(point);
        point.PointName = "P1";
        point.Code = "C1";
        // The easting 10.5 is written with three decimals as "10.500", six characters; the
        // fixed-width test relies on this to overflow a narrow column.
        point.Point = {10.5, 20.25, true, 3.5};
        mTables.Coord().Add(point);
        TFieldBookRec row;
        InitFieldBookRec(row);
        row.StationName = "S1";
        row.PointName = "P1";
        row.HorizDist = {true, 12.5};
        // This row gives the field book road a line to write for the station and point.
        mTables.FieldBook().Add(row);
    }
    ~ExportWizardRoadsTest() override { App().ProgPref = nullptr; }

    // The argument is the set of roads offered. The wizard is not shown, so tests that check
    // visibility or send keys call show() themselves.
    std::unique_ptr<TfrmExport> OpenWizard(int kind)
    {
        auto wizard = std::make_unique<TfrmExport>(mMemory);
        wizard->SetForm(kind);
        return wizard;
    }

    // Pages live in the "pgExport" stack, and the current widget is the page the user sees. The
    // stack is dereferenced without a check.
    static QWidget* CurrentPage(const TfrmExport& wizard)
    {
        return wizard.findChild<QStackedWidget*>(QStringLiteral("pgExport"))->currentWidget();
    }

    // Every road has its own pages, so controls are looked up on the page shown.
    template <typename T>
    static T* OnPage(const TfrmExport& wizard, const char* name)
    {
        // The failure message names both the control and the page searched, so a control on the
        // wrong page is easy to locate.
        T* control = CurrentPage(wizard)->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name << " on " << CurrentPage(wizard)->objectName().toStdString();
        return control;
    }

    // Searches the whole wizard, not only the shown page, so buttons outside the pages such as
    // btnNext are found.
    static void Click(const TfrmExport& wizard, const char* name)
    {
        wizard.findChild<QPushButton*>(QLatin1String(name))->click();
    }

    // Selecting all first makes the keystrokes replace the old text. The keystrokes go through the
    // edit's key handling, so the wizard reacts as it would to typing.
    static void TypeFileName(const TfrmExport& wizard, const char* name, const QString& fileName)
    {
        QLineEdit* edit = OnPage<QLineEdit>(wizard, name);
        edit->selectAll();
        QTest::keyClicks(edit, fileName);
    }

    // Every radio button whose caption matches is checked. With no match the preselected road
    // stays checked, and Next is pressed either way.
    static void ChooseOnHome(const TfrmExport& wizard, const QString& caption)
    {
        for (QRadioButton* button : wizard.findChild<QWidget*>(QStringLiteral("pnlFormatType"))->findChildren<QRadioButton*>())
            if (button->text() == caption)
                button->setChecked(true);
        Click(wizard, "btnNext");
    }

    QString Path(const char* name) const { return mFolder.FilePath(QLatin1String(name)); }

    TRecordingNotifier mNotices;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    // Built from mFolder.Path(), which works only because mFolder is declared, and so constructed,
    // above mPref.
    TProgPref mPref{mFolder.Path()};
    TExportMemory mMemory;
};

// Without a recorder configuration the instrument file is offered but cannot be chosen.
TEST_F(ExportWizardRoadsTest, TheHomePageOffersTheRoadsInTheirOrder)
{
    // All five roads are offered, listed here in an order unlike the captions' order on the page.
    const auto wizard = OpenWizard(kExportInstrumentFile | kExportDxf | kExportAsciiCoordinates | kExportPregeo
                                   | kExportAsciiFieldBook);
    QStringList captions;
    for (const QRadioButton* button : wizard->findChild<QWidget*>(QStringLiteral("pnlFormatType"))->findChildren<QRadioButton*>())
        captions << button->text();
    // The home page lists the roads in its own order (instrument, ASCII coordinates, ASCII field
    // book, DXF, Pregeo), not in the order of the flags passed.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("File di strumentazione"), QStringLiteral("File ASCII di coordinate"),
                                     QStringLiteral("File ASCII del libretto di campagna"), QStringLiteral("File DXF"),
                                     QStringLiteral("Libretto delle misure per Pregeo")}));
    const QList<QRadioButton*> buttons =
        wizard->findChild<QWidget*>(QStringLiteral("pnlFormatType"))->findChildren<QRadioButton*>();
    // The first button is the instrument file.
    EXPECT_FALSE(buttons.front()->isEnabled());
    // With the first road disabled, the ASCII coordinates road, second in the list, is the one
    // preselected.
    EXPECT_TRUE(buttons[1]->isChecked());
}

// Drives both ASCII roads through the field and delimiter pages. The file written must equal what
// BuildAsciiFile writes with every field, in order, delimited by '|'.
TEST_F(ExportWizardRoadsTest, TheAsciiRoadsWriteWhatTheWriterWrites)
{
    const struct
    {
        const char* Caption;
        TAsciiExportSource Source;
        TExportResultKind Kind;
        int Fields;
    } cases[] = {
        {"File ASCII di coordinate", TAsciiExportSource::Coordinates, TExportResultKind::AsciiCoordinates, kAsciiFieldCount},
        {"File ASCII del libretto di campagna", TAsciiExportSource::FieldBook, TExportResultKind::AsciiFieldBook, kBookFieldCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // Removing the first case's output keeps the second case from meeting an existing file,
        // for which no answer is scripted here.
        QFile::remove(Path("out.txt"));
        // Several roads are offered, so the wizard opens on the home page and ChooseOnHome has to
        // pick the road.
        const auto wizard = OpenWizard(31);
        ChooseOnHome(*wizard, QString::fromUtf8(c.Caption));
        EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabSetField"));
        auto* next = wizard->findChild<QPushButton*>(QStringLiteral("btnNext"));
        TypeFileName(*wizard, "edtFileNameASCII", Path("out.txt"));
        // A valid file name alone is not enough: the Next button waits for at least one field.
        EXPECT_FALSE(next->isEnabled()) << "no field chosen";
        // Adding all fields gives field indices 0 to Fields-1 in order, the layout rebuilt at the
        // end of the loop.
        OnPage<QPushButton>(*wizard, "btnAddAll")->click();
        ASSERT_TRUE(next->isEnabled()) << OnPage<QLineEdit>(*wizard, "edtFileNameASCII")->text().toStdString();
        Click(*wizard, "btnNext");
        ASSERT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabSetDelim"));
        // Choosing "other" disables Next until a character is typed. The '|' typed next is the
        // delimiter expected in the layout.
        OnPage<QRadioButton>(*wizard, "rbOtherCH")->setChecked(true);
        EXPECT_FALSE(next->isEnabled()) << "other delimiter without its character";
        QTest::keyClicks(OnPage<QLineEdit>(*wizard, "edtChar"), QStringLiteral("|"));
        // Cleared here so that only the done notice of this write is counted.
        mNotices.Clear();

        Click(*wizard, "btnNext");

        EXPECT_EQ(wizard->result(), QDialog::Accepted);
        EXPECT_EQ(wizard->Result().Kind, c.Kind);
        EXPECT_EQ(wizard->Result().FileName, Path("out.txt"));
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1) << "the done notice";
        // The expected file comes from the same writer, tables and preferences. The comparison
        // checks that the wizard passes on the user's choices, not the file format itself.
        TAsciiLayout layout;
        layout.Delimiter = '|';
        for (int field = 0; field < c.Fields; ++field)
            layout.Fields.push_back(field);
        EXPECT_EQ(mFolder.Read(QStringLiteral("out.txt")).toStdString(),
                  BuildAsciiFile(c.Source, layout, mTables.Coord(), mTables.FieldBook(), mPref));
    }
}

TEST_F(ExportWizardRoadsTest, TheDxfRoadWritesTheCheckedTexts)
{
    const auto wizard = OpenWizard(kExportDxf);
    // A single offered road skips the home page.
    EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabDXF")) << "the one choice is entered at once";
    // A name with no extension keeps Next disabled; the full name typed next replaces it.
    TypeFileName(*wizard, "edtFileNameDXF", Path("out"));
    EXPECT_FALSE(wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled()) << "no extension";
    TypeFileName(*wizard, "edtFileNameDXF", Path("out.dxf"));
    // Unchecking the code text drops kDxfCodeText from the expected flags below.
    OnPage<QCheckBox>(*wizard, "cbPntCode")->setChecked(false);
    QLineEdit* height = OnPage<QLineEdit>(*wizard, "edtAText");
    height->setText(QStringLiteral("2000000"));
    // The window is never shown, so editingFinished is emitted by hand. On that signal 2000000 is
    // clamped to 1000000 and shown with three decimals in the locale's separator.
    emit height->editingFinished();
    EXPECT_EQ(height->text(), QStringLiteral("1000000") + QLocale().decimalPoint() + QStringLiteral("000"))
        << "above the maximum";
    // 0.25 in the locale's own format is the height passed to BuildDxfFile below.
    height->setText(QLocale().toString(0.25, 'f', 2));
    emit height->editingFinished();

    Click(*wizard, "btnNext");

    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Dxf);
    EXPECT_EQ(wizard->Result().FileName, Path("out.dxf"));
    // Name and height texts and Z, without the code text unchecked above.
    EXPECT_EQ(mFolder.Read(QStringLiteral("out.dxf")).toStdString(),
              BuildDxfFile(mTables.Coord(), kDxfNameText | kDxfHeightText | kDxfWithZ, 0.25));
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1) << "the done notice";
}

// The text height takes a point or a comma as the decimal separator under either locale, every
// keystroke kept; a text that is no number keeps the wizard on its page, as typed, and says so.
TEST_F(ExportWizardRoadsTest, TheTextHeightTakesAPointOrACommaAndRefusesWhatIsNoNumber)
{
    // "2.000,5" carries a group separator and "2,5m" a trailing letter, and both are refused. A
    // height of 0.0 marks a refusal, so 0 itself cannot be an accepted case.
    const struct
    {
        const char* Typed;
        double Height;  // 0: refused
    } cases[] = {{"2.5", 2.5}, {"2,5", 2.5}, {"2.000,5", 0.0}, {"2,5m", 0.0}};
    // Each text is typed under both locales, so a point is tried where the comma is the decimal
    // separator, and the other way round.
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Typed) + " under " + locale.name().toStdString());
            // The default locale is set before the wizard is built and restored at the end of each
            // iteration.
            const test::TScopedDefaultLocale scoped(locale);
            QFile::remove(Path("out.dxf"));
            mNotices.Clear();
            const auto wizard = OpenWizard(kExportDxf);
            wizard->show();
            TypeFileName(*wizard, "edtFileNameDXF", Path("out.dxf"));
            QLineEdit* height = OnPage<QLineEdit>(*wizard, "edtAText");
            height->clear();
            QTest::keyClicks(height, QString::fromUtf8(c.Typed));
            EXPECT_EQ(height->text(), QString::fromUtf8(c.Typed)) << "every keystroke is kept";
            // Return ends the editing, as a user would, before Next checks the height.
            QTest::keyClick(height, Qt::Key_Return);

            Click(*wizard, "btnNext");

            // Refused: the wizard stays, the text is untouched, one notice quotes the typed text,
            // and no file exists.
            if (c.Height == 0.0) {
                EXPECT_TRUE(wizard->isVisible());
                EXPECT_EQ(height->text(), QString::fromUtf8(c.Typed)) << "never changed";
                EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.Typed))))
                    << mNotices.AllTexts();
                EXPECT_FALSE(QFile::exists(Path("out.dxf")));
                continue;
            }
            // Accepted texts are reshown with three decimals in the locale's separator; "2,5"
            // under the point locale becomes "2.500".
            EXPECT_EQ(height->text(), QStringLiteral("2") + locale.decimalPoint() + QStringLiteral("500"));
            EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Dxf) << mNotices.AllTexts();
            // The code text stays checked by default here, so all four flags are expected.
            const int allTexts = kDxfNameText | kDxfCodeText | kDxfHeightText | kDxfWithZ;
            EXPECT_EQ(mFolder.Read(QStringLiteral("out.dxf")).toStdString(),
                      BuildDxfFile(mTables.Coord(), allTexts, c.Height));
        }
}

// Nothing written, whatever the reason: the wizard stays on its page with what the user entered.
TEST_F(ExportWizardRoadsTest, AFailedOrDeclinedWriteStaysOnThePageWithNothingWritten)
{
    // The path exists, so the replace question is asked in both cases. It is a folder, so writing
    // a file there fails once the user agrees.
    QDir(mFolder.Path()).mkpath(QStringLiteral("taken.dxf"));  // a folder where the file should go
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "replace agreed, write fails" : "replace declined");
        mNotices.Clear();
        // The scripted answer is given to the replace question, and Questions() records each
        // question asked.
        const test::TScriptedQuestion question(agree);
        const auto wizard = OpenWizard(kExportDxf);
        wizard->show();
        TypeFileName(*wizard, "edtFileNameDXF", Path("taken.dxf"));
        OnPage<QCheckBox>(*wizard, "cbPntCode")->setChecked(false);

        Click(*wizard, "btnNext");

        EXPECT_EQ(question.Questions().size(), 1u);
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabDXF"));
        EXPECT_EQ(OnPage<QLineEdit>(*wizard, "edtFileNameDXF")->text(), Path("taken.dxf"));
        EXPECT_FALSE(OnPage<QCheckBox>(*wizard, "cbPntCode")->isChecked());
        EXPECT_TRUE(wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->isEnabled());
        EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Nothing);
        EXPECT_TRUE(wizard->Result().FileName.isEmpty());
        // Only the agreed case reaches the write, and the write produces the one error notice.
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), agree ? 1 : 0);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0) << "no done notice";
        // The folder still holds only taken.dxf, so no temporary or partial file is left beside
        // it.
        EXPECT_EQ(QDir(mFolder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  QStringList{QStringLiteral("taken.dxf")})
            << "no partial file";

        // The same wizard then writes to a fresh name, showing it still works after the refusal.
        // The untouched text height gives 1.0 in the expected file.
        TypeFileName(*wizard, "edtFileNameDXF", Path("free.dxf"));
        Click(*wizard, "btnNext");
        EXPECT_FALSE(wizard->isVisible());
        EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Dxf);
        EXPECT_EQ(mFolder.Read(QStringLiteral("free.dxf")).toStdString(),
                  BuildDxfFile(mTables.Coord(), kDxfNameText | kDxfHeightText | kDxfWithZ, 1.0));
        // Removed so the next iteration's write of free.dxf does not find an existing file and ask
        // again.
        QFile::remove(Path("free.dxf"));
    }
}

// A number wider than its column refuses the file: the wizard stays on the separation page with the
// fields and widths chosen, so that the column can be widened.
TEST_F(ExportWizardRoadsTest, ANumberWiderThanItsColumnKeepsTheWizardOnItsPage)
{
    // With only this road offered, the wizard opens directly on the field page.
    const auto wizard = OpenWizard(kExportAsciiCoordinates);
    wizard->show();
    ASSERT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabSetField"));
    TypeFileName(*wizard, "edtFileNameASCII", Path("fixed.txt"));
    OnPage<QPushButton>(*wizard, "btnAddAll")->click();
    Click(*wizard, "btnNext");
    // Fixed widths: edtCol selects a column, and edtColWidth edits that column's width.
    OnPage<QRadioButton>(*wizard, "rbFixLarg")->setChecked(true);
    OnPage<QSpinBox>(*wizard, "edtCol")->setValue(3);  // the easting, 10.500: six characters in five

    Click(*wizard, "btnNext");

    // The error names the remedy, widening the column, and no file is created.
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("allargare la colonna"))) << mNotices.AllTexts();
    EXPECT_FALSE(QFile::exists(Path("fixed.txt")));
    EXPECT_TRUE(wizard->isVisible());
    ASSERT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabSetDelim"));
    EXPECT_TRUE(OnPage<QRadioButton>(*wizard, "rbFixLarg")->isChecked());
    EXPECT_EQ(OnPage<QSpinBox>(*wizard, "edtCol")->value(), 3);

    // Columns in the spin box count from 1, while layout fields count from 0. Every column gets
    // width 8, wide enough for each value.
    for (int column = 1; column <= kAsciiFieldCount; ++column) {
        OnPage<QSpinBox>(*wizard, "edtCol")->setValue(column);
        OnPage<QSpinBox>(*wizard, "edtColWidth")->setValue(8);
    }
    Click(*wizard, "btnNext");

    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->Result().Kind, TExportResultKind::AsciiCoordinates);
    // Undelimited with widths of 8: the layout the wizard should now pass to the writer.
    TAsciiLayout layout;
    layout.Delimited = false;
    layout.Widths.assign(kAsciiFieldCount, 8);
    for (int field = 0; field < kAsciiFieldCount; ++field)
        layout.Fields.push_back(field);
    EXPECT_EQ(mFolder.Read(QStringLiteral("fixed.txt")).toStdString(),
              BuildAsciiFile(TAsciiExportSource::Coordinates, layout, mTables.Coord(), mTables.FieldBook(), mPref));
}

}  // namespace
}  // namespace pelmora
