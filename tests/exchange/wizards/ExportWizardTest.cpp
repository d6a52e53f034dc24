// The export wizard driven as a user drives it: fields typed, Next pressed, the Pregeo file written.

#include "exchange/PregeoExport.h"
#include "exchange/wizards/ExportWizard.h"
#include "model/AppContext.h"
#include "model/FieldBook.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/ZrPanel.h"
#include "support/RecordingNotifier.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedQuestion.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace pelmora {
namespace {

using test::TRecordingNotifier;
using test::TScriptedQuestion;

// What the user types, and the settings ExportPregeo gets for the same input.
struct TTyped
{
    // A fixed date, so the default file name and record 0 are the same on every run.
    QDate Date{2026, 3, 5};
    QString Municipality = QStringLiteral("h501");  // typed in lower case, the field makes it upper
    QString Protocol = QStringLiteral("123456");
    QString Sheet = QStringLiteral("12");            // "0120" once the field is left
    QString Parcel = QStringLiteral("45");
    QString Technician = QStringLiteral("rossi mario");
    QString Province = QStringLiteral("rm");
    // Typed with one decimal. Record 9 holds it rounded to a whole number: 2312345.6 gives
    // 2312346.
    double MeanEast = 2312345.6;
    double MeanHeight = 21.5;
    // Picked by the combo's text, and mapped to TPregeoVersion::V752 in the expected settings.
    QString Version = QStringLiteral("Pregeo 7.52");
    // Typed as two lines with Return between them, and expected as a two-item list.
    QString Notes = QStringLiteral("Prima riga\nSeconda riga");
    // The index set on the update-type combo.
    int UpdateType = 1;
    QString Note = QStringLiteral("Rilievo di prova");
};

// A number as the user types it: the decimal separator of the locale, no group separators.
QString Typed(double value, int decimals)
{
    // The default locale is the one a TScopedDefaultLocale installs. Under the comma locale
    // 2312345.6 with one decimal gives "2312345,6", never "2.312.345,6", which the wizard refuses.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

// Mirrors what the fields do to the typed text: upper case for municipality, technician and
// province, and the sheet as the field shows it. The file name is a parameter so the writer can
// write a second file to compare byte for byte.
TPregeoExportSettings ExpectedSettings(const TTyped& t, const QString& fileName)
{
    TPregeoExportSettings s;
    s.PresentationDate = t.Date;
    s.MunicipalityCode = t.Municipality.toUpper();
    s.Protocol = t.Protocol;
    s.Sheet = QStringLiteral("0120");
    s.Parcel = t.Parcel;
    s.Technician = t.Technician.toUpper();
    s.Province = t.Province.toUpper();
    s.MeanEast = t.MeanEast;
    s.MeanHeight = t.MeanHeight;
    s.Version = TPregeoVersion::V752;
    s.Notes = t.Notes.split(QLatin1Char('\n'));
    s.UpdateType = t.UpdateType;
    s.Note = t.Note;
    s.FileName = fileName;
    return s;
}

// Three rows at two stations; the S1 to S2 row links the stations. Each angle and distance is
// given with its flag set.
void AddSurvey(TFieldBook& book)
{
    const struct
    {
        const char* Station;
        const char* Point;
        double Hz, Distance;
    } rows[] = {{"S1", "P1", 12.3456, 25.123}, {"S1", "S2", 200.0, 40.0}, {"S2", "P2", 101.5, 12.5}};
    for (const auto& r : rows) {
        TFieldBookRec rec;
        InitFieldBookRec(rec);
        rec.StationName = r.Station;
        rec.PointName = r.Point;
        rec.Hz = {true, r.Hz};
        rec.HorizDist = {true, r.Distance};
        book.Add(rec);
    }
}

// Fixture for the Pregeo road. It keeps the last wizard in mWizard so a test can inspect where
// Drive stopped.
class ExportWizardTest : public ::testing::Test
{
protected:
    ExportWizardTest()
    {
        test::EnsureTestApplication();
        App().ProgPref = &mPref;
        // The DATI folder exists, so the default file name in it (see
        // PagesAllowNextOnlyWhenComplete) lies in a real folder.
        QDir(mFolder.Path()).mkpath(QStringLiteral("pregeo/DATI"));
        mPref.PregeoPath = mFolder.FilePath(QStringLiteral("pregeo/")).toStdString();
        AddSurvey(mTables.FieldBook());
    }
    // Resets the global pointer to mPref before that member is destroyed.
    ~ExportWizardTest() override { App().ProgPref = nullptr; }

    // Only Pregeo is offered, so the wizard opens on the statistics page.
    std::unique_ptr<TfrmExport> OpenWizard()
    {
        auto wizard = std::make_unique<TfrmExport>(mMemory);
        wizard->SetForm(kExportPregeo);
        return wizard;
    }

    // Searches the whole wizard, so a control is found whatever page it is on. A missing control
    // fails the test with its name and returns null.
    template <typename T>
    static T* Control(const TfrmExport& wizard, const char* name)
    {
        T* control = wizard.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Ends with the field left, so whatever the field does on leaving (the sheet becoming "0120",
    // for example) has happened before the next step.
    static void Type(const TfrmExport& wizard, const char* name, const QString& text)
    {
        QLineEdit* edit = Control<QLineEdit>(wizard, name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);  // leaves the field
        emit edit->editingFinished();        // no focus changes offscreen without a shown window
    }

    // Return is pressed between lines and not after the last one, so the memo holds real line
    // breaks and no trailing empty line.
    static void TypeLines(QPlainTextEdit* memo, const QString& text)
    {
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClicks(memo, lines[i]);
        }
    }

    static void Next(const TfrmExport& wizard) { Control<QPushButton>(wizard, "btnNext")->click(); }

    static QWidget* CurrentPage(const TfrmExport& wizard)
    {
        return Control<QStackedWidget>(wizard, "pgExport")->currentWidget();
    }

    static void FillStatistics(const TfrmExport& wizard, const TTyped& t)
    {
        // The date is set on the widget, not typed.
        Control<QDateEdit>(wizard, "edtDataPres")->setDate(t.Date);
        Type(wizard, "edtCodComune", t.Municipality);
        Type(wizard, "edtProtPres", t.Protocol);
        Type(wizard, "edtFoglio", t.Sheet);
        Type(wizard, "edtMappale", t.Parcel);
        Type(wizard, "edtTecnico", t.Technician);
        Type(wizard, "edtProvincia", t.Province);
        // The mean values are typed with one decimal in the current locale's separator.
        Type(wizard, "edtEstMEdia", Typed(t.MeanEast, 1));
        Type(wizard, "edtQtaMEdia", Typed(t.MeanHeight, 1));
        auto* version = Control<QComboBox>(wizard, "cbPregeo");
        // If the caption is missing, findText returns -1 and the combo is left with no selection.
        version->setCurrentIndex(version->findText(t.Version));
    }

    static void FillNotes(const TfrmExport& wizard, const TTyped& t)
    {
        TypeLines(Control<QPlainTextEdit>(wizard, "mmNote"), t.Notes);
        Control<QComboBox>(wizard, "cbAggType")->setCurrentIndex(t.UpdateType);
        Type(wizard, "edtNote", t.Note);
    }

    // Fills every page and presses Next on each, the last time on the file page with `fileName`. The
    // wizard stays in mWizard, for a look at where it stopped.
    TExportResult Drive(const TTyped& t, const QString& fileName)
    {
        // Assigning a new wizard destroys the one kept from an earlier Drive.
        mWizard = OpenWizard();
        FillStatistics(*mWizard, t);
        Next(*mWizard);
        FillNotes(*mWizard, t);
        Next(*mWizard);
        Type(*mWizard, "edtFileNamePregeo", fileName);
        Next(*mWizard);
        // Returned whether or not the file was written; a refusal shows as
        // TExportResultKind::Nothing.
        return mWizard->Result();
    }

    // Nothing written: the wizard is still open on the file page with the name given.
    void ExpectStillOnTheFilePage(const QString& fileName) const
    {
        // A failed ASSERT here returns only from this helper, not from the test.
        ASSERT_TRUE(mWizard);
        EXPECT_NE(mWizard->result(), QDialog::Accepted) << "the wizard did not close";
        EXPECT_EQ(CurrentPage(*mWizard)->objectName(), QStringLiteral("tabPregeoFile"));
        EXPECT_EQ(Control<QLineEdit>(*mWizard, "edtFileNamePregeo")->text(), fileName);
        EXPECT_TRUE(Control<QPushButton>(*mWizard, "btnNext")->isEnabled());
        // Compared with the default TTyped, which is what Drive typed in the tests using this
        // helper.
        EXPECT_EQ(Control<QLineEdit>(*mWizard, "edtProtPres")->text(), TTyped{}.Protocol) << "what was typed stays";
    }

    QString OutFile() const { return mFolder.FilePath(QStringLiteral("out.DAT")); }

    // mFolder precedes mPref, which is built from its path. mWizard is declared last, so it is
    // destroyed first.
    TRecordingNotifier mNotices;
    test::TInstalledTables mTables;
    test::TTempFolder mFolder;
    TProgPref mPref{mFolder.Path()};
    TExportMemory mMemory;
    std::unique_ptr<TfrmExport> mWizard;
};

TEST_F(ExportWizardTest, WritesWhatTheWriterWritesForTheTypedValuesUnderBothLocales)
{
    const TTyped typed;
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale}) {
        SCOPED_TRACE(locale.name().toStdString());
        // The locale is restored at the end of each iteration.
        test::TScopedDefaultLocale scoped(locale);
        const QString expectedName = mFolder.FilePath(QStringLiteral("expected.DAT"));
        QFile::remove(OutFile());
        QFile::remove(expectedName);
        // The remembered values are emptied so the second locale's run starts as the first did.
        mMemory = {};
        mNotices.Clear();

        const TExportResult result = Drive(typed, OutFile());

        EXPECT_EQ(mWizard->result(), QDialog::Accepted);
        EXPECT_EQ(result.Kind, TExportResultKind::Pregeo);
        EXPECT_EQ(result.FileName, OutFile());
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1) << "the done box";
        const QByteArray written = mFolder.Read(QStringLiteral("out.DAT"));
        // The writer is given the settings the typed text should yield and writes expected.DAT;
        // the two files must then match byte for byte.
        ASSERT_EQ(ExportPregeo(ExpectedSettings(typed, expectedName)).Status, TPregeoExportStatus::Written);
        EXPECT_EQ(written, mFolder.Read(QStringLiteral("expected.DAT")));
        // Record 0 carries the upper-cased fields and the padded sheet. Record 9 carries the east
        // rounded to 2312346 and the version as "7.52-G".
        EXPECT_TRUE(written.startsWith("0|050326|123456|H501|0120|45|ROSSI MARIO|GEOMETRA|RM|\r\n9|22|10|100|2312346|7.52-G|MC|"))
            << written.toStdString();
        EXPECT_EQ(mMemory.PregeoExportSettings.size(), kPregeoRememberedCount);
    }
}

// The mean east and height take a point or a comma as the decimal separator under either locale; a
// text that is no number keeps the user on the page, told which field, with the text as typed.
TEST_F(ExportWizardTest, MeanValuesTakeAPointOrACommaAndRefuseWhatIsNoNumber)
{
    // An empty Record9East marks a refused text. A group separator or a letter inside the number
    // is refused under both locales.
    const struct
    {
        const char* Typed;
        const char* Record9East;  // empty: refused
    } cases[] = {
        {"2312345.6", "2312346"},
        {"2312345,6", "2312346"},
        {"2.312.345,6", ""},
        {"23l2345", ""},
    };
    for (const QLocale& locale : {test::kPointLocale, test::kCommaLocale})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Typed) + " under " + locale.name().toStdString());
            test::TScopedDefaultLocale scoped(locale);
            QFile::remove(OutFile());
            mNotices.Clear();
            mMemory = {};
            const auto wizard = OpenWizard();
            FillStatistics(*wizard, TTyped{});
            QLineEdit* east = Control<QLineEdit>(*wizard, "edtEstMEdia");
            east->clear();
            QTest::keyClicks(east, QString::fromUtf8(c.Typed));
            EXPECT_EQ(east->text(), QString::fromUtf8(c.Typed)) << "every keystroke is kept";
            // Emitted by hand, because the wizard is not shown and leaving the field changes no
            // focus.
            emit east->editingFinished();

            Next(*wizard);

            if (*c.Record9East == '\0') {
                EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabPregeoStatistics"))
                    << "the page is not left";
                EXPECT_EQ(east->text(), QString::fromUtf8(c.Typed)) << "never changed";
                EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
                // The notice names the field by its caption, "Est. media", with the text in
                // quotes, and the page does not change.
                EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Est. media: \"%1\"").arg(QString::fromUtf8(c.Typed))))
                    << mNotices.AllTexts();
                continue;
            }
            // An accepted value is reshown with three decimals: "2312345,600" under the comma
            // locale.
            EXPECT_EQ(east->text(), Typed(2312345.6, 3)) << "shown with the decimal separator";
            Next(*wizard);
            Type(*wizard, "edtFileNamePregeo", OutFile());
            Next(*wizard);
            EXPECT_EQ(wizard->Result().Kind, TExportResultKind::Pregeo) << mNotices.AllTexts();
            const QByteArray written = mFolder.Read(QStringLiteral("out.DAT"));
            // Both separators lead to the same rounded east in record 9.
            EXPECT_TRUE(written.contains("\r\n9|22|10|100|" + QByteArray(c.Record9East) + "|"))
                << written.toStdString();
        }
}

// The groups of the Pregeo pages are caption panels, as in every dialog, captioned from the shipped
// message file. With PELMORA_SCREENSHOT_DIR set the pages' pictures are kept there.
TEST_F(ExportWizardTest, TheGroupsOfThePregeoPagesAreCaptionPanels)
{
    TOvxFiles messages;
    // The shipped message file supplies the panel captions. Its App() pointer is cleared by the
    // guard even if an assertion ends the test early.
    ASSERT_EQ(messages.Open(QStringLiteral(PELMORA_RUNTIME_DIR "/Pelmora.OVS")), kOvxReady);
    App().OvxFiles = &messages;
    const QScopeGuard forget([] { App().OvxFiles = nullptr; });
    const auto wizard = OpenWizard();
    wizard->show();

    // No QGroupBox is found anywhere in the wizard.
    EXPECT_TRUE(wizard->findChildren<QGroupBox*>().isEmpty()) << "no plain group box";
    const struct
    {
        const char* Panel;
        const char* Caption;
        const char* Holds;
    } panels[] = {
        {"pnlStatistics", "Dati Statistici", "edtProtPres"},
        {"pnlRecord6", "Note (riga 6)", "mmNote"},
        {"pnlRecord9", "Note (riga 9)", "edtNote"},
    };
    for (const auto& p : panels) {
        const TzrPanel* panel = Control<TzrPanel>(*wizard, p.Panel);
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Caption(), QString::fromUtf8(p.Caption));
        // The panel must contain the field, not merely share the name of a page.
        EXPECT_TRUE(panel->isAncestorOf(Control<QWidget>(*wizard, p.Holds))) << p.Holds;
    }
    FillStatistics(*wizard, TTyped{});
    const QByteArray folder = qgetenv("PELMORA_SCREENSHOT_DIR");
    // Next after each grab moves on, so the second picture shows the notes page.
    for (const char* page : {"statistics", "notes"}) {
        if (!folder.isEmpty())
            wizard->grab().save(QString::fromLocal8Bit(folder)
                                + QStringLiteral("/pregeo-%1.png").arg(QLatin1String(page)));
        Next(*wizard);
    }
}

TEST_F(ExportWizardTest, TheNextExportStartsFromTheRememberedValues)
{
    // The first run fills mMemory, which the new wizard reads.
    ASSERT_EQ(Drive(TTyped{}, OutFile()).Kind, TExportResultKind::Pregeo);

    const auto wizard = OpenWizard();
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtProtPres")->text(), QStringLiteral("123456"));
    EXPECT_EQ(Control<QComboBox>(*wizard, "cbPregeo")->currentText(), QStringLiteral("Pregeo 7.52"));
    EXPECT_EQ(Control<QPlainTextEdit>(*wizard, "mmNote")->toPlainText(), QStringLiteral("Prima riga\nSeconda riga"));
    // After the protocol changes, the file page still shows the remembered name rather than a
    // default built from the new protocol.
    Type(*wizard, "edtProtPres", QStringLiteral("999"));
    Next(*wizard);
    Next(*wizard);
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFileNamePregeo")->text(), OutFile()) << "the remembered file name";
}

TEST_F(ExportWizardTest, PagesAllowNextOnlyWhenComplete)
{
    const auto wizard = OpenWizard();
    auto* next = Control<QPushButton>(*wizard, "btnNext");
    EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabPregeoStatistics")) << "the one choice is entered at once";
    // Next is disabled on an empty statistics page.
    EXPECT_FALSE(next->isEnabled());
    FillStatistics(*wizard, TTyped{});
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFoglio")->text(), QStringLiteral("0120"));
    // A province of only spaces counts as missing.
    Type(*wizard, "edtProvincia", QStringLiteral("  "));
    EXPECT_FALSE(next->isEnabled()) << "a blank province";
    Type(*wizard, "edtProvincia", QStringLiteral("RM"));
    Next(*wizard);
    EXPECT_TRUE(next->isEnabled()) << "the notes page is always complete";
    Next(*wizard);

    // mPref.PregeoPath ends with "pregeo/", so the DATI folder below it holds the default name.
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFileNamePregeo")->text(),
              QDir(mFolder.FilePath(QStringLiteral("pregeo/DATI"))).filePath(QStringLiteral("26123456.DAT")))
        << "the default name: DATI folder, year, protocol";
    EXPECT_FALSE(Control<QCheckBox>(*wizard, "cbMisure3D")->isVisibleTo(wizard.get())) << "7.52 has no 3D measures";
    // Only a full path to an existing folder, with an extension, completes the page. A missing
    // folder, a missing extension, a relative name or an empty name each keep Next disabled.
    const struct
    {
        QString Name;
        bool Complete;
    } names[] = {
        {OutFile(), true},
        {mFolder.FilePath(QStringLiteral("no/such/folder/out.DAT")), false},
        {mFolder.FilePath(QStringLiteral("out")), false},
        {QStringLiteral("out.DAT"), false},
        {QString(), false},
    };
    for (const auto& row : names) {
        Type(*wizard, "edtFileNamePregeo", row.Name);
        EXPECT_EQ(next->isEnabled(), row.Complete) << row.Name.toStdString();
    }
    // Back twice to the statistics page, where the version combo is, then forward again to the
    // file page.
    Control<QPushButton>(*wizard, "btnPrev")->click();
    Control<QPushButton>(*wizard, "btnPrev")->click();
    Control<QComboBox>(*wizard, "cbPregeo")->setCurrentIndex(3);
    Next(*wizard);
    Next(*wizard);
    EXPECT_TRUE(Control<QCheckBox>(*wizard, "cbMisure3D")->isVisibleTo(wizard.get())) << "8.00 offers 3D measures";
}

// With the default Pregeo folder "C:\\PREGEO\\" and no such folder in the Wine prefix, the file page
// proposes a file in the user's documents that can be written; a name that cannot be written keeps
// "Fine" disabled and the page says why.
TEST_F(ExportWizardTest, TheFilePageProposesAWritableFileAndSaysWhyFineWaits)
{
    // Wine prefix, home and config all point into a fresh folder, so no folder for the default
    // Pregeo path exists there.
    test::TTempFolder root;
    const test::TScopedEnv prefix("WINEPREFIX", root.FilePath(QStringLiteral("wine")).toUtf8());
    const test::TScopedEnv home("HOME", root.FilePath(QStringLiteral("home")).toUtf8());
    const test::TScopedEnv config("XDG_CONFIG_HOME", root.FilePath(QStringLiteral("home/.config")).toUtf8());
    // The documents folder exists, so the proposed file lies in a writable place.
    QDir(root.Path()).mkpath(QStringLiteral("home/Documents"));
    mPref.PregeoPath = "C:\\PREGEO\\";
    const auto wizard = OpenWizard();
    wizard->show();
    FillStatistics(*wizard, TTyped{});
    Next(*wizard);
    Next(*wizard);
    auto* next = Control<QPushButton>(*wizard, "btnNext");
    QLineEdit* name = Control<QLineEdit>(*wizard, "edtFileNamePregeo");
    QLabel* why = Control<QLabel>(*wizard, "edtFileNamePregeoProblem");
    ASSERT_TRUE(name && why);

    // The proposal keeps the default name, only in the documents folder.
    EXPECT_EQ(name->text(), root.FilePath(QStringLiteral("home/Documents/26123456.DAT")));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(why->isVisible());

    const struct
    {
        QString Typed;
        QString Why;
    } cases[] = {
        {QStringLiteral("C:\\PREGEO\\/DATI/26123456.DAT"), QStringLiteral("Indicare il percorso completo del file")},
        {root.FilePath(QStringLiteral("home/none/out.DAT")),
         QStringLiteral("La cartella %1 non esiste").arg(root.FilePath(QStringLiteral("home/none")))},
        {root.FilePath(QStringLiteral("home/Documents/out")),
         QStringLiteral("Indicare il nome del file con la sua estensione")},
        {QString(), QStringLiteral("Indicare il file da creare.")},
    };
    // Each name keeps Fine disabled and shows the reason label. The label is matched only at its
    // start, because the text may go on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        name->clear();
        Type(*wizard, "edtFileNamePregeo", c.Typed);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_TRUE(why->isVisible());
        EXPECT_TRUE(why->text().startsWith(c.Why)) << why->text().toStdString();
    }
    Type(*wizard, "edtFileNamePregeo", root.FilePath(QStringLiteral("home/Documents/out.DAT")));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_FALSE(why->isVisible());
    // The picture is taken with a problem shown, after the valid name has been checked.
    if (const QByteArray folder = qgetenv("PELMORA_SCREENSHOT_DIR"); !folder.isEmpty()) {
        Type(*wizard, "edtFileNamePregeo", QStringLiteral("C:\\PREGEO\\/DATI/26123456.DAT"));
        wizard->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/pregeo-file.png"));
    }
}

// '|' is the field separator of the Pregeo file, as record 0 shows, so it is refused in each of
// these fields. The error names the field's caption and the page is not left.
TEST_F(ExportWizardTest, SeparatorsInUserFieldsAreRefusedOnTheirPage)
{
    const struct
    {
        const char* Field;
        int Page;  // 0 statistics, 1 notes
        const char* Caption;
    } cases[] = {
        {"edtMappale", 0, "Mappale"},
        {"edtProtPres", 0, "Protocollo di presentazione"},
        {"edtNote", 1, "Nota"},
        {"mmNote", 1, "Note (riga 6)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field);
        mNotices.Clear();
        const auto wizard = OpenWizard();
        FillStatistics(*wizard, TTyped{});
        if (c.Page == 1)
            Next(*wizard);
        QWidget* page = CurrentPage(*wizard);
        // The memo is typed into directly, because Type works only on line edits.
        if (auto* memo = wizard->findChild<QPlainTextEdit*>(QLatin1String(c.Field)))
            QTest::keyClicks(memo, QStringLiteral("a|b"));
        else
            Type(*wizard, c.Field, QStringLiteral("4|5"));

        Next(*wizard);

        EXPECT_EQ(CurrentPage(*wizard), page) << "the page is not left";
        EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
        EXPECT_TRUE(mNotices.AnyContains(QString::fromUtf8(c.Caption)));
    }
}

TEST_F(ExportWizardTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "Yes" : "No");
        mNotices.Clear();
        // Rewritten each iteration, because the agreed case replaces it.
        mFolder.Write(QStringLiteral("out.DAT"), "old");
        const TScriptedQuestion question(agree);

        const TExportResult result = Drive(TTyped{}, OutFile());

        ASSERT_EQ(question.Questions().size(), 1u);
        EXPECT_TRUE(question.Questions()[0].Text.startsWith(OutFile()));
        // The old content survives exactly when the user declines.
        EXPECT_EQ(mFolder.Read(QStringLiteral("out.DAT")) == "old", !agree);
        EXPECT_EQ(result.Kind, agree ? TExportResultKind::Pregeo : TExportResultKind::Nothing);
        EXPECT_EQ(mNotices.Count(TNoticeKind::Information), agree ? 1 : 0) << "the done box";
        // The typed settings are remembered even when the file is not written.
        EXPECT_EQ(mMemory.PregeoExportSettings.size(), kPregeoRememberedCount) << "remembered whatever happened";
        if (agree) {
            EXPECT_EQ(mWizard->result(), QDialog::Accepted);
            continue;
        }
        // After declining, a name that does not exist writes without another question.
        ExpectStillOnTheFilePage(OutFile());
        Type(*mWizard, "edtFileNamePregeo", mFolder.FilePath(QStringLiteral("other.DAT")));
        Next(*mWizard);
        EXPECT_EQ(mWizard->result(), QDialog::Accepted);
        EXPECT_EQ(mWizard->Result().Kind, TExportResultKind::Pregeo);
        EXPECT_EQ(mWizard->Result().FileName, mFolder.FilePath(QStringLiteral("other.DAT")));
    }
}

TEST_F(ExportWizardTest, AFailedWriteShowsTheErrorAndStaysOnTheFilePage)
{
    // The path exists, so the replace question comes and is agreed to. Because the path is a
    // folder, the write then fails.
    QDir(mFolder.Path()).mkpath(QStringLiteral("taken.DAT"));  // a folder where the file should go
    const TScriptedQuestion question(true);

    const TExportResult result = Drive(TTyped{}, mFolder.FilePath(QStringLiteral("taken.DAT")));

    EXPECT_EQ(result.Kind, TExportResultKind::Nothing);
    EXPECT_TRUE(result.FileName.isEmpty());
    // One error notice and no done notice; the page still holds the name as typed.
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 0);
    ExpectStillOnTheFilePage(mFolder.FilePath(QStringLiteral("taken.DAT")));
}

TEST_F(ExportWizardTest, WithoutAnOfferedChoiceTheHomePageStays)
{
    // Pregeo is offered only in Italian (language 0).
    test::TInstalledMessages messages({{kGroupLanguage, 2, QStringLiteral("1"), {}}});
    const auto wizard = OpenWizard();
    // With no road offered, the home page has no radio buttons and Next stays disabled.
    EXPECT_EQ(CurrentPage(*wizard)->objectName(), QStringLiteral("tabHome"));
    EXPECT_TRUE(Control<QWidget>(*wizard, "pnlFormatType")->findChildren<QRadioButton*>().isEmpty());
    EXPECT_FALSE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());
}

}  // namespace
}  // namespace pelmora
