// The import wizard driven as a user drives it: the kind chosen, the file named, the fields and
// separators set, Next pressed; the rows in the tables afterwards, kept or replaced as asked, and
// the tables untouched by a failed import.

#include "exchange/wizards/ImportWizard.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "support/FileDialogUser.h"
#include "support/RecordingNotifier.h"
#include "support/TempFolder.h"
#include "support/TestMessages.h"
#include "support/TestTables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace pelmora::test {
namespace {

const QString kGoodGsi = QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_two_measures.gsi");
const QString kBadGsi = QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_bad_word_on_line_2.gsi");
const QString kDxf = QStringLiteral(PELMORA_TEST_DATA_DIR "/import/insert_with_two_attributes.dxf");

// The wizard's own captions and texts as the program ships them, with the data format it reads.
std::vector<ovs::TMessageEntry> WizardMessages()
{
    std::vector<ovs::TMessageEntry> entries;
    QStringList errors;
    ovs::ReadMessageSourceFile(QStringLiteral(PELMORA_MESSAGES_DIR "/8504-import-wizard.txt"), entries, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    entries.push_back({10, 1, QStringLiteral("001 %1 04 00 1 0 *.gsi").arg(QStringLiteral("GSI 8"), -35), {}});
    entries.push_back({19, 6, QStringLiteral("Errore durante la lettura del file"), {}});
    return entries;
}

class ImportWizardTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }

    ImportWizardTest()
    {
        mProgram.Write(QStringLiteral("Pelmora.OVS"), {});
        mArea = std::make_unique<TCaddArea>(mProgram.FilePath(QStringLiteral("Pelmora")));
        App().CaddArea = mArea.get();
        mArea->SetLastFolderPath(mJobs.Path());
        TRecorderRec& active = mArea->RecorderArray[kActiveRecorder];
        active.FormatId = 1;
        active.FormatName = "GSI 8";
        active.FileEnabled = 1;

        AddOldRows();
    }
    ~ImportWizardTest() override { App().CaddArea = nullptr; }

    // The rows the tables hold before an import: a point OLD and a measure M0.
    void AddOldRows()
    {
        TCoordRec point;
        InitCoordRec(point);
        point.PointName = "OLD";
        mTables.Coord().Add(point);
        TFieldBookRec measure;
        InitFieldBookRec(measure);
        measure.PointName = "M0";
        mTables.FieldBook().Add(measure);
    }

    std::unique_ptr<TfrmImport> OpenWizard(int kind, const QString& importedFile = {})
    {
        auto wizard = std::make_unique<TfrmImport>();
        wizard->SetForm(kind, importedFile);
        wizard->show();
        return wizard;
    }

    template <typename T>
    static T* Control(const TfrmImport& wizard, const char* name)
    {
        T* control = wizard.findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    static void Next(const TfrmImport& wizard) { Control<QPushButton>(wizard, "btnNext")->click(); }

    // On the ASCII pages: the file, lines of name, easting and northing separated by ";"; the wizard is
    // left on the separators' page.
    static void ChoosePointsBySemicolons(const TfrmImport& wizard, const QString& file)
    {
        Control<QLineEdit>(wizard, "edtFileNameASCII")->setText(file);
        Control<QListWidget>(wizard, "lbSource")->setCurrentRow(0);
        for (int i = 0; i < 4; ++i)
            Control<QPushButton>(wizard, "btnAdd")->click();  // name, code, easting, northing
        Control<QListWidget>(wizard, "lbDest")->setCurrentRow(1);
        Control<QPushButton>(wizard, "btnRemove")->click();  // not the code
        Next(wizard);
        Control<QRadioButton>(wizard, "rbPntVirgCH")->setChecked(true);
    }

    static QString Folder(const QString& path) { return QDir(path).absolutePath(); }

    static std::vector<std::string> CoordNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < App().Coord->Count(); ++i)
            names.emplace_back(App().Coord->Row(i).PointName.View());
        return names;
    }

    TTempFolder mData;
    TScopedEnv mDataEnv{"PELMORA_DATA_DIR", mData.Path().toUtf8()};
    TTempFolder mProgram;
    TTempFolder mJobs;
    std::unique_ptr<TCaddArea> mArea;
    TInstalledMessages mMessages{WizardMessages()};
    TInstalledTables mTables;
    TRecordingNotifier mNotices;
};

TEST_F(ImportWizardTest, HomePageOffersTheChosenKindsInTheirOrderTranslated)
{
    auto wizard = OpenWizard(kImportInstrumentFile | kImportDxf | kImportAscii);
    EXPECT_EQ(wizard->Page(), TfrmImport::kHomePage);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Importazione"));
    std::vector<QString> captions;
    for (const QRadioButton* choice : Control<QWidget>(*wizard, "pnlFormatType")->findChildren<QRadioButton*>())
        captions.push_back(choice->text());
    EXPECT_EQ(captions, (std::vector<QString>{"File di strumentazione", "File ASCII di coordinate", "File DXF"}));
    for (const QAbstractButton* button : wizard->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->text().startsWith(QLatin1Char('#'))) << button->objectName().toStdString();
    for (const QLabel* label : wizard->findChildren<QLabel*>())
        EXPECT_FALSE(label->text().startsWith(QLatin1Char('#'))) << label->text().toStdString();
    EXPECT_FALSE(Control<QPushButton>(*wizard, "btnPrev")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());

    // Without a data format that reads files, the instrument file cannot be chosen and ASCII is checked.
    mArea->RecorderArray[kActiveRecorder].FileEnabled = 0;
    auto second = OpenWizard(kImportInstrumentFile | kImportAscii);
    Next(*second);
    EXPECT_EQ(second->Page(), TfrmImport::kAsciiPage);
}

// The single choice of the main form's "import the downloaded file" goes straight to its page.
TEST_F(ImportWizardTest, ASingleInstrumentChoiceStartsWithTheLastFile)
{
    auto wizard = OpenWizard(kImportInstrumentFile, kGoodGsi);
    EXPECT_EQ(wizard->Page(), TfrmImport::kInstrumentPage);
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFileName")->text(), kGoodGsi);
    EXPECT_EQ(Control<QLineEdit>(*wizard, "edtFormato")->text(), QStringLiteral("GSI 8"));
    EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());

    mArea->RecorderArray[kActiveRecorder].FileEnabled = 0;
    auto disabled = OpenWizard(kImportInstrumentFile, kGoodGsi);
    EXPECT_EQ(disabled->Page(), TfrmImport::kHomePage);
    EXPECT_FALSE(Control<QPushButton>(*disabled, "btnNext")->isEnabled());
}

TEST_F(ImportWizardTest, AnInstrumentFileIsReadIntoTheTablesKeptOrReplaced)
{
    const struct
    {
        bool AddToPrevious;
        int FieldBookRows;
        std::vector<std::string> Coordinates;
    } cases[] = {{true, 3, {"OLD"}}, {false, 2, {}}};
    for (const auto& c : cases) {
        App().FieldBook->Items.resize(1);
        auto wizard = OpenWizard(kImportInstrumentFile | kImportAscii);
        Next(*wizard);
        ASSERT_EQ(wizard->Page(), TfrmImport::kInstrumentPage);
        EXPECT_FALSE(Control<QPushButton>(*wizard, "btnNext")->isEnabled()) << "a folder is not a file";
        Control<QLineEdit>(*wizard, "edtFileName")->setText(kGoodGsi);
        QCheckBox* addToPrevious = Control<QCheckBox>(*wizard, "cbAddMis");
        EXPECT_TRUE(addToPrevious->isVisible());
        addToPrevious->setChecked(c.AddToPrevious);
        Next(*wizard);

        EXPECT_EQ(wizard->result(), QDialog::Accepted) << c.AddToPrevious;
        EXPECT_EQ(wizard->ResultKind(), kImportResultInstrumentFile);
        EXPECT_EQ(wizard->ResultFileName(), kGoodGsi);
        EXPECT_EQ(App().FieldBook->Count(), c.FieldBookRows) << c.AddToPrevious;
        EXPECT_EQ(CoordNames(), c.Coordinates) << c.AddToPrevious;
        EXPECT_EQ(Control<QLineEdit>(*wizard, "edtNMis")->text(), QStringLiteral("2"));
        EXPECT_EQ(Folder(mArea->LastFolderPath()), Folder(QStringLiteral(PELMORA_TEST_DATA_DIR "/import")));
        mArea->SetLastFolderPath(mJobs.Path());
    }
    for (const auto& notice : mNotices.Notices())
        ADD_FAILURE() << notice.text.toStdString();
}

// A damaged line does not stop the import: the rows of the file replace the tables, the user learns
// which line could not be read whole, and the wizard closes.
TEST_F(ImportWizardTest, ADamagedLineIsReportedAndTheRestOfTheFileImported)
{
    auto wizard = OpenWizard(kImportInstrumentFile, kBadGsi);
    Control<QCheckBox>(*wizard, "cbAddMis")->setChecked(false);
    Next(*wizard);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(App().Coord->Count() == 0);
    ASSERT_EQ(App().FieldBook->Count(), 2);
    EXPECT_EQ(TrimBlanks(App().FieldBook->Row(0).PointName.View()), "1");
    EXPECT_EQ(TrimBlanks(App().FieldBook->Row(1).PointName.View()), "3");
    ASSERT_EQ(mNotices.Count(TNoticeKind::Warning), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("riga 2"))) << mNotices.AllTexts();
}

// An import that stops at a line it cannot read keeps the rows read before it, as the download does:
// the message names the line and says the rest was not read; the wizard closes on the rows kept.
TEST_F(ImportWizardTest, AnImportThatStopsKeepsTheRowsReadBeforeIt)
{
    auto wizard = OpenWizard(kImportInstrumentFile,
                             QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_binary_data_after_line_1.gsi"));
    Control<QCheckBox>(*wizard, "cbAddMis")->setChecked(false);
    Next(*wizard);
    EXPECT_FALSE(wizard->isVisible());
    ASSERT_EQ(App().FieldBook->Count(), 1);
    EXPECT_EQ(TrimBlanks(App().FieldBook->Row(0).PointName.View()), "1");
    EXPECT_EQ(CoordNames(), std::vector<std::string>{}) << "replaced, as asked";
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Riga 2"))) << mNotices.AllTexts();
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Il resto del file non è stato letto."))) << mNotices.AllTexts();
}

// An import that reads no row leaves the tables as they were and the wizard open.
TEST_F(ImportWizardTest, AnImportThatReadsNoRowLeavesTheTablesAndTheWizardOpen)
{
    auto wizard = OpenWizard(kImportInstrumentFile,
                             QStringLiteral(PELMORA_TEST_DATA_DIR "/import/gsi8_binary_data_on_line_1.gsi"));
    Control<QCheckBox>(*wizard, "cbAddMis")->setChecked(false);
    Next(*wizard);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->Page(), TfrmImport::kInstrumentPage);
    EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());
    EXPECT_EQ(CoordNames(), std::vector<std::string>{"OLD"});
    ASSERT_EQ(App().FieldBook->Count(), 1);
    EXPECT_EQ(App().FieldBook->Row(0).PointName.View(), "M0");
    EXPECT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_EQ(Folder(mArea->LastFolderPath()), Folder(mJobs.Path())) << "the last folder stays";
}

// The field lists as the user works them, then a file of fixed columns.
TEST_F(ImportWizardTest, AnAsciiFileIsReadWithTheChosenFieldsAndColumns)
{
    const QString file = mJobs.Write(QStringLiteral("punti.txt"), "P1   100.5     200.25    \r\n\r\nP2   -3        4.125     \r\n");
    auto wizard = OpenWizard(kImportAscii | kImportDxf);
    Next(*wizard);
    ASSERT_EQ(wizard->Page(), TfrmImport::kAsciiPage);
    Control<QLineEdit>(*wizard, "edtFileNameASCII")->setText(file);
    QListWidget* source = Control<QListWidget>(*wizard, "lbSource");
    QListWidget* chosen = Control<QListWidget>(*wizard, "lbDest");
    const auto chosenTexts = [chosen] {
        QStringList texts;
        for (int i = 0; i < chosen->count(); ++i)
            texts << chosen->item(i)->text();
        return texts;
    };
    EXPECT_FALSE(Control<QPushButton>(*wizard, "btnNext")->isEnabled()) << "no field chosen yet";
    Control<QPushButton>(*wizard, "btnAddAll")->click();
    EXPECT_EQ(chosen->count(), 6);
    Control<QPushButton>(*wizard, "btnRemoveAll")->click();
    EXPECT_EQ(chosen->count(), 0);
    source->setCurrentRow(0);
    QPushButton* add = Control<QPushButton>(*wizard, "btnAdd");
    add->click();  // the name; the selection moves on to the code
    add->click();
    source->setCurrentRow(0);
    add->click();  // the name again: not twice
    EXPECT_EQ(chosenTexts(), (QStringList{"Nome punto", "Codice"}));
    chosen->setCurrentRow(1);
    Control<QPushButton>(*wizard, "btnRemove")->click();
    EXPECT_EQ(chosen->currentRow(), 0);
    source->setCurrentRow(2);
    add->click();
    add->click();
    EXPECT_EQ(chosenTexts(), (QStringList{"Nome punto", "Coordinata E", "Coordinata N"}));
    Next(*wizard);

    Control<QRadioButton>(*wizard, "rbOtherCH")->setChecked(true);
    EXPECT_FALSE(Control<QPushButton>(*wizard, "btnNext")->isEnabled()) << "other without its character";
    Control<QRadioButton>(*wizard, "rbFixLarg")->setChecked(true);
    EXPECT_TRUE(Control<QPushButton>(*wizard, "btnNext")->isEnabled());
    QSpinBox* column = Control<QSpinBox>(*wizard, "edtCol");
    QSpinBox* width = Control<QSpinBox>(*wizard, "edtColWidth");
    EXPECT_EQ(column->maximum(), 3);
    EXPECT_EQ(width->value(), 5);
    for (int c : {2, 3}) {
        column->setValue(c);
        width->setValue(10);
    }
    column->setValue(1);
    EXPECT_EQ(width->value(), 5);
    Control<QCheckBox>(*wizard, "cbAddMisASCII")->setChecked(true);
    Next(*wizard);

    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(wizard->ResultKind(), kImportResultAscii);
    EXPECT_EQ(wizard->ResultFileName(), file);
    ASSERT_EQ(CoordNames(), (std::vector<std::string>{"OLD", "P1", "P2"}));
    EXPECT_DOUBLE_EQ(App().Coord->Row(2).Point.X, -3);
    EXPECT_DOUBLE_EQ(App().Coord->Row(2).Point.Y, 4.125);
    EXPECT_EQ(App().FieldBook->Count(), 1);
    EXPECT_EQ(mNotices.Count(TNoticeKind::Information), 1);
}

// A bad line keeps the user on the page with the tables as they were, even when they were to be emptied.
TEST_F(ImportWizardTest, AFailedAsciiImportLeavesTheTables)
{
    const QString file = mJobs.Write(QStringLiteral("rotto.csv"), "P1;1;2\r\nP2;1x5;2\r\n");
    auto wizard = OpenWizard(kImportAscii);
    ASSERT_EQ(wizard->Page(), TfrmImport::kAsciiPage);
    ChoosePointsBySemicolons(*wizard, file);
    Next(*wizard);

    EXPECT_TRUE(wizard->isVisible());
    EXPECT_NE(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(CoordNames(), std::vector<std::string>{"OLD"});
    EXPECT_EQ(App().FieldBook->Count(), 1);
    ASSERT_EQ(mNotices.Count(TNoticeKind::Error), 1);
    EXPECT_TRUE(mNotices.AnyContains(QStringLiteral("Riga 2")));
}

// Before a read replaces the tables the wizard asks the caller: a "no" keeps the tables and the wizard
// on its page. A read that adds to them, a DXF file (whose points are always added) and tables without
// a row ask nothing.
TEST_F(ImportWizardTest, AReadThatWouldReplaceTheTablesAsksFirst)
{
    const QString points = mJobs.Write(QStringLiteral("punti.csv"), "P1;1;2\r\n");
    enum TKind { Instrument, Ascii, Dxf };
    struct TCase
    {
        const char* Name;
        TKind Kind;
        bool Add;
        bool TablesEmpty;
        bool Answer;
        int Asked;
        bool Read;
    };
    const TCase cases[] = {
        {"instrument file, no", Instrument, false, false, false, 1, false},
        {"instrument file, yes", Instrument, false, false, true, 1, true},
        {"instrument file added", Instrument, true, false, false, 0, true},
        {"instrument file into empty tables", Instrument, false, true, false, 0, true},
        {"ASCII, no", Ascii, false, false, false, 1, false},
        {"ASCII, yes", Ascii, false, false, true, 1, true},
        {"ASCII added", Ascii, true, false, false, 0, true},
        {"DXF", Dxf, false, false, false, 0, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        App().FieldBook->Items.clear();
        App().Coord->Items.clear();
        if (!c.TablesEmpty)
            AddOldRows();
        const int kind = c.Kind == Instrument ? kImportInstrumentFile : c.Kind == Ascii ? kImportAscii : kImportDxf;
        auto wizard = OpenWizard(kind);
        int asked = 0;
        wizard->SetConfirmReplace([&] {
            ++asked;
            return c.Answer;
        });
        switch (c.Kind) {
        case Instrument:
            Control<QLineEdit>(*wizard, "edtFileName")->setText(kGoodGsi);
            Control<QCheckBox>(*wizard, "cbAddMis")->setChecked(c.Add);
            break;
        case Ascii:
            ChoosePointsBySemicolons(*wizard, points);
            Control<QCheckBox>(*wizard, "cbAddMisASCII")->setChecked(c.Add);
            break;
        case Dxf: Control<QLineEdit>(*wizard, "edtFileNameDXF")->setText(kDxf); break;
        }
        const auto tablesBefore = std::make_pair(CoordNames(), App().FieldBook->Count());
        Next(*wizard);

        EXPECT_EQ(asked, c.Asked);
        EXPECT_EQ(wizard->result() == QDialog::Accepted, c.Read);
        EXPECT_EQ(wizard->isVisible(), !c.Read) << "a no leaves the wizard on its page";
        const bool oldKept = !CoordNames().empty() && CoordNames().front() == "OLD";
        EXPECT_EQ(oldKept, !c.TablesEmpty && (!c.Read || c.Add || c.Kind == Dxf));
        const auto tables = std::make_pair(CoordNames(), App().FieldBook->Count());
        EXPECT_EQ(tables != tablesBefore, c.Read);
        mNotices.Clear();
    }
}

TEST_F(ImportWizardTest, DxfPointsAreAddedNumberedFromTheStartNumber)
{
    auto wizard = OpenWizard(kImportDxf);
    ASSERT_EQ(wizard->Page(), TfrmImport::kDxfPage);
    Control<QLineEdit>(*wizard, "edtFileNameDXF")->setText(kDxf);
    Control<QCheckBox>(*wizard, "cbBlock")->setChecked(false);
    Control<QSpinBox>(*wizard, "edtStartNum")->setValue(100);
    Next(*wizard);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(wizard->ResultKind(), kImportResultDxf);
    EXPECT_EQ(CoordNames(), (std::vector<std::string>{"OLD", "100"}));
    EXPECT_EQ(App().FieldBook->Count(), 1);
}

// A file saved with another extension than its format's (a GSI job kept as ".txt", a DXF drawing as
// ".txt"): the file dialog lists the format's own files first and offers all files beside them, where
// the user finds the file, picks it, and it is read.
TEST_F(ImportWizardTest, TheFileDialogsOfferAllFilesBesideTheFormatsOwn)
{
    const struct
    {
        const char* Name;
        int Kind;
        const char* Button;
        const char* Edit;
        const char* OwnFile;    // a file with the format's extension
        const char* OtherFile;  // the file to import, with another extension
        QString Contents;       // copied into both
        int ResultKind;
        QString OwnFilter;      // the first type the dialog offers
    } cases[] = {
        {"instrument file", kImportInstrumentFile, "btnFileName", "edtFileName", "altro.gsi", "job.txt", kGoodGsi,
         kImportResultInstrumentFile, QStringLiteral("GSI 8 (*.gsi)")},
        {"DXF", kImportDxf, "btnFileNameDXF", "edtFileNameDXF", "altro.dxf", "punti.txt", kDxf, kImportResultDxf,
         QStringLiteral("File DXF (*.dxf)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString own = QString::fromLatin1(c.OwnFile);
        const QString other = QString::fromLatin1(c.OtherFile);
        ASSERT_TRUE(QFile::copy(c.Contents, mJobs.FilePath(own)));
        ASSERT_TRUE(QFile::copy(c.Contents, mJobs.FilePath(other)));
        auto wizard = OpenWizard(c.Kind);
        QStringList offered;
        TakeFromAllFilesWhenOpen(own, other, offered);
        Control<QToolButton>(*wizard, c.Button)->click();

        EXPECT_EQ(offered.join(QStringLiteral(" | ")).toStdString(), (c.OwnFilter + QStringLiteral(" | Tutti i file (*)")).toStdString());
        EXPECT_EQ(Control<QLineEdit>(*wizard, c.Edit)->text(), mJobs.FilePath(other));
        Next(*wizard);
        EXPECT_EQ(wizard->result(), QDialog::Accepted) << mNotices.AllTexts();
        EXPECT_EQ(wizard->ResultKind(), c.ResultKind);
        EXPECT_EQ(wizard->ResultFileName(), mJobs.FilePath(other));
    }
    EXPECT_EQ(App().FieldBook->Count(), 2) << "the GSI job read";
}

// The main form's entry point: the file it passes in, the kind and name it gets back.
TEST_F(ImportWizardTest, ExecuteImportReportsTheFileRead)
{
    const struct
    {
        const char* Name;
        bool Finish;
    } cases[] = {{"finished", true}, {"left with Exit", false}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [finish = c.Finish] {
            auto* wizard = qobject_cast<TfrmImport*>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            wizard->findChild<QPushButton*>(finish ? QStringLiteral("btnNext") : QStringLiteral("btnExit"))->click();
        });
        int resultKind = -1;
        QString fileName = kGoodGsi;
        EXPECT_EQ(ExecuteImport(nullptr, kImportInstrumentFile, resultKind, fileName), c.Finish) << c.Name;
        EXPECT_EQ(resultKind, kImportResultInstrumentFile) << c.Name;
        EXPECT_EQ(fileName, kGoodGsi) << c.Name;
    }
    EXPECT_EQ(App().FieldBook->Count(), 2) << "replaced once";
}

}  // namespace
}  // namespace pelmora::test
