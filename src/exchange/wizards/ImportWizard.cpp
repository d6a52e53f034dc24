/*
 * Runs the import dialog. SetForm adds a radio button on the home page for each kind the caller
 * allows and fills every page. Next from home opens the chosen kind's page in the stack
 * (instrument file, ASCII or DXF); the ASCII page holds its own two sub-pages. The header texts,
 * Next caption and help topic come from kPages by stack index, and UpdateButtons decides per page
 * whether Next is allowed. Next on a kind's last step reads the file; on success the kind and file
 * name are stored and the dialog is accepted, and ExecuteImport hands them to the caller.
 */
#include "exchange/wizards/ImportWizard.h"

#include "exchange/DxfImport.h"
#include "exchange/ImportMessages.h"
#include "exchange/InstrumentFileImport.h"
#include "exchange/RecorderImport.h"
#include "exchange/wizards/FileDialogFilter.h"
#include "exchange/wizards/ImportAsciiPages.h"
#include "exchange/wizards/WizardChrome.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/MessageTables.h"
#include "model/OvxFiles.h"
#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// The choices in the order the home page lists them, with the page each leads to.
struct TChoiceRow
{
    // One of the import choice bits; SetForm offers the row only when `kind` has it.
    int Bit;
    // The stack page the choice leads to; it is kept on the choice's button as the "page"
    // property.
    int Page;
    TImportText Caption;
};

constexpr TChoiceRow kChoices[] = {
    {kImportInstrumentFile, TfrmImport::kInstrumentPage, kTextChoiceInstrumentFile},
    {kImportAscii, TfrmImport::kAsciiPage, kTextChoiceAscii},
    {kImportDxf, TfrmImport::kDxfPage, kTextChoiceDxf},
};

// What the header and the Next button say on each page.
struct TPageRow
{
    int Page;
    TImportText Title;
    TImportText Description;
    TImportText NextCaption;
    const char* HelpTopic;
};

// Looked up directly by the stack's current index, so row n must describe stack page n;
// BuildControls stacks home, instrument, ASCII and DXF in this same order.
constexpr TPageRow kPages[] = {
    {TfrmImport::kHomePage, kTextHomeTitle, kTextHomeDescription, kTextNextCaption, "Imp-Exp/Importazione.htm"},
    {TfrmImport::kInstrumentPage, kTextInstrumentTitle, kTextInstrumentDescription, kTextImportCaptionButton,
     "Imp-Exp/Importazione_File_strumentazione.htm"},
    {TfrmImport::kAsciiPage, kTextAsciiTitle, kTextAsciiFieldsDescription, kTextNextCaption,
     "Imp-Exp/Importazione_da_file_ASCII.htm"},
    {TfrmImport::kDxfPage, kTextDxfTitle, kTextDxfDescription, kTextImportCaptionButton,
     "Imp-Exp/Importazione_da_file_DXF.htm"},
};

// The home buttons are placed by hand: the button added n-th, counting from 0, has its top at 24 +
// 50 × n, e.g. 74 for the second.
constexpr int kChoiceLeft = 24;
constexpr int kChoiceTop = 24;
constexpr int kChoiceStep = 50;
constexpr int kChoiceWidth = 250;

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit* ReadOnlyEdit(QWidget* parent, const char* name)
{
    auto* edit = Named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    return edit;
}

QToolButton* FileButton(QWidget* parent, const char* name)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setText(QStringLiteral("..."));
    return button;
}

// An empty or blank name is not a file, and neither is a folder or a path that does not exist.
bool IsFile(const QLineEdit* edit)
{
    const QString name = edit->text().trimmed();
    return !name.isEmpty() && QFileInfo(name).isFile();
}

// The folder the file fields start in: the last folder used, else the user's documents.
QString StartFolder()
{
    // Without App().CaddArea the home folder is used.
    QString folder = App().CaddArea ? App().CaddArea->StartFolderPath() : QDir::homePath();
    // The trailing slash makes QFileInfo::path() in the choose-file slots return the folder
    // itself: "/home/u/Documents/" gives "/home/u/Documents", while without the slash it would
    // give "/home/u".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void RememberFolder(const QString& fileName)
{
    // The folder of the file read becomes the one StartFolder offers next time; without
    // App().CaddArea nothing is kept.
    if (App().CaddArea)
        App().CaddArea->SetLastFolderPath(QFileInfo(fileName).absolutePath());
}

}  // namespace

TfrmImport::TfrmImport(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImport"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Importazione"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BuildControls();
    QWidget* form = this;
    ChangeWord(form);
    // The dialog is at least 600 by 440 pixels and cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(600, 440)));
}

void TfrmImport::BuildControls()
{
    const TWizardChrome chrome = BuildWizardChrome(*this, "pcImport");
    lblTitle = chrome.Title;
    lblDescription = chrome.Description;
    pcImport = chrome.Pages;
    btnHelp = chrome.Help;
    btnPrev = chrome.Prev;
    btnNext = chrome.Next;
    btnExit = chrome.Exit;

    auto* tabHome = Named(new QWidget, "tabHome");
    pnlFormatType = Named(new QWidget(tabHome), "pnlFormatType");
    (new QVBoxLayout(tabHome))->addWidget(pnlFormatType);
    pcImport->addWidget(tabHome);
    pcImport->addWidget(BuildInstrumentPage());
    // The ASCII sub-pages sit inside one page of the outer stack, and a Changed from either of
    // them refreshes the buttons.
    pcImpAscii = new TImportAsciiPages;
    auto* tabASCII = Named(new QWidget, "tabASCII");
    (new QVBoxLayout(tabASCII))->addWidget(pcImpAscii);
    pcImport->addWidget(tabASCII);
    pcImport->addWidget(BuildDxfPage());
    connect(pcImpAscii, &TImportAsciiPages::Changed, this, &TfrmImport::UpdateButtons);

    connect(btnHelp, &QPushButton::clicked, this, &TfrmImport::btnHelpClick);
    connect(btnPrev, &QPushButton::clicked, this, &TfrmImport::btnPrevClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmImport::btnNextClick);
}

QWidget* TfrmImport::BuildInstrumentPage()
{
    auto* page = Named(new QWidget, "tabFileStrumento");
    edtFormato = ReadOnlyEdit(page, "edtFormato");
    edtFileName = Named(new QLineEdit(page), "edtFileName");
    btnFileName = FileButton(page, "btnFileName");
    cbAddMis = Named(new QCheckBox(QStringLiteral("#0010-Aggiungi alle misure precedenti"), page), "cbAddMis");
    auto* counters = Named(new TzrPanel(QStringLiteral("#0007-Dati letti"), page), "pnlCounters");
    edtNMis = ReadOnlyEdit(counters, "edtNMis");
    edtNCoord = ReadOnlyEdit(counters, "edtNCoord");
    auto* counterGrid = new QGridLayout(counters);
    counterGrid->addWidget(new QLabel(QStringLiteral("#0008-Misure lette:"), counters), 0, 0);
    counterGrid->addWidget(edtNMis, 0, 1);
    counterGrid->addWidget(new QLabel(QStringLiteral("#0009-Coordinate lette:"), counters), 0, 2);
    counterGrid->addWidget(edtNCoord, 0, 3);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("#0005-Formato dati:"), page), 0, 0);
    grid->addWidget(edtFormato, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("#0006-File:"), page), 1, 0);
    grid->addWidget(edtFileName, 1, 1);
    grid->addWidget(btnFileName, 1, 2);
    grid->addWidget(cbAddMis, 2, 1, 1, 2);
    grid->addWidget(counters, 3, 0, 1, 3);
    grid->setRowStretch(4, 1);

    // Each change of the name runs UpdateButtons again, which allows Next only while the name is
    // an existing file.
    connect(edtFileName, &QLineEdit::textChanged, this, &TfrmImport::UpdateButtons);
    connect(btnFileName, &QToolButton::clicked, this, &TfrmImport::ChooseInstrumentFile);
    return page;
}

QWidget* TfrmImport::BuildDxfPage()
{
    auto* page = Named(new QWidget, "tabDXF");
    edtFileNameDXF = Named(new QLineEdit(page), "edtFileNameDXF");
    btnFileNameDXF = FileButton(page, "btnFileNameDXF");
    auto* entities = Named(new TzrPanel(QStringLiteral("#0031-Entità da importare"), page), "pnlEntities");
    cbPoint = Named(new QCheckBox(QStringLiteral("#0032-Punti"), entities), "cbPoint");
    // Points and blocks are both read unless the user unticks them.
    cbPoint->setChecked(true);
    cbBlock = Named(new QCheckBox(QStringLiteral("#0033-Blocchi"), entities), "cbBlock");
    cbBlock->setChecked(true);
    edtStartNum = Named(new QSpinBox(entities), "edtStartNum");
    edtStartNum->setRange(0, kLargestDxfStartNumber);
    // A typed value outside 0 to kLargestDxfStartNumber is moved to the nearest bound instead of
    // being reverted.
    edtStartNum->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* entityGrid = new QGridLayout(entities);
    entityGrid->addWidget(cbPoint, 0, 0, 1, 2);
    entityGrid->addWidget(cbBlock, 1, 0, 1, 2);
    entityGrid->addWidget(new QLabel(QStringLiteral("#0034-Numero iniziale punti:"), entities), 2, 0);
    entityGrid->addWidget(edtStartNum, 2, 1);
    entityGrid->setColumnStretch(2, 1);

    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("#0030-File DXF:"), page), 0, 0);
    grid->addWidget(edtFileNameDXF, 0, 1);
    grid->addWidget(btnFileNameDXF, 0, 2);
    grid->addWidget(entities, 1, 0, 1, 3);
    grid->setRowStretch(2, 1);

    connect(edtFileNameDXF, &QLineEdit::textChanged, this, &TfrmImport::UpdateButtons);
    connect(btnFileNameDXF, &QToolButton::clicked, this, &TfrmImport::ChooseDxfFile);
    return page;
}

void TfrmImport::SetForm(int kind, const QString& importedFileName)
{
    mImportedFileName = importedFileName;
    // The recorders are copied from App().CaddArea when there is one. The read uses this copy
    // later, and the active recorder decides the format shown and whether the instrument choice is
    // enabled.
    if (App().CaddArea)
        mRecorders = App().CaddArea->RecorderArray;
    const TRecorderRec& active = mRecorders[kActiveRecorder];
    for (const TChoiceRow& row : kChoices)
        if (kind & row.Bit)
            AddChoice(row.Page, row.Caption, row.Bit != kImportInstrumentFile || active.FileEnabled != 0);
    if (!mChoices.empty()) {
        // The instrument file comes first in kChoices and is the only choice that can be disabled.
        // So when the first button is disabled and others exist, the second is enabled and gets
        // checked; a lone disabled choice stays unchecked.
        QRadioButton* first = mChoices.front()->isEnabled() || mChoices.size() == 1 ? mChoices.front() : mChoices[1];
        first->setChecked(first->isEnabled());
    }
    pnlFormatType->setMinimumHeight(kChoiceTop + kChoiceStep * int(mChoices.size()));

    const QString folder = StartFolder();
    edtFileName->setText(folder);
    edtFileNameDXF->setText(folder);
    // All three file fields start on the same folder; Reset also clears the ASCII field choice and
    // the separator settings.
    pcImpAscii->Reset(folder);
    // The add-to-previous box appears only when there is survey data to keep; while it is hidden,
    // the instrument read never clears first.
    cbAddMis->setVisible(HasSurveyData());
    edtNMis->setText(QStringLiteral("0"));
    edtNCoord->setText(QStringLiteral("0"));

    edtFormato->setText(FromCodePage(active.FormatName.View()));
    const std::vector<std::string> formats = App().OvxFiles ? App().OvxFiles->ReadGroup(kGroupDataFormats) : std::vector<std::string>();
    const std::string* line = FindTableLine(formats, active.FormatId);
    const auto format = line ? ParseDataFormatLine(*line) : std::nullopt;
    QString formatFilter;
    if (format && format->FormatType > 0) {
        // The mask is the table line's text after its first 50 characters, trimmed. A line of 50
        // characters or fewer gives an empty mask and a filter such as "name ()".
        const QString mask = line->size() > 50 ? FromCodePage(line->substr(50)).trimmed() : QString();
        formatFilter = QStringLiteral("%1 (%2)").arg(edtFormato->text(), mask);
    }
    // Without a usable format, only the all-files entry is offered.
    mInstrumentFilter = WithAllFiles(formatFilter);

    ShowPage(kHomePage);
    // A single enabled choice skips the home page, and btnNextClick opens its page at once.
    if (mChoices.size() == 1 && mChoices.front()->isEnabled())
        btnNextClick();
}

void TfrmImport::AddChoice(int page, int captionText, bool enabled)
{
    auto* button = new QRadioButton(ImportText(static_cast<TImportText>(captionText)), pnlFormatType);
    button->setObjectName(QStringLiteral("rbChoice%1").arg(page));
    // btnNextClick reads this property back to learn which stack page the button leads to.
    button->setProperty("page", page);
    // The count of buttons before push_back gives this button's row.
    button->setGeometry(kChoiceLeft, kChoiceTop + kChoiceStep * int(mChoices.size()), kChoiceWidth,
                        button->sizeHint().height());
    button->setEnabled(enabled);
    connect(button, &QRadioButton::toggled, this, &TfrmImport::UpdateButtons);
    mChoices.push_back(button);
}

QRadioButton* TfrmImport::CheckedChoice() const
{
    for (QRadioButton* button : mChoices)
        if (button->isChecked() && button->isEnabled())
            return button;
    return nullptr;
}

int TfrmImport::Page() const
{
    return pcImport->currentIndex();
}

void TfrmImport::ShowPage(int page)
{
    pcImport->setCurrentIndex(page);
    UpdateButtons();
}

void TfrmImport::UpdateButtons()
{
    const int page = Page();
    const TPageRow& row = kPages[page];
    // On the ASCII separator sub-page the description and the Next caption switch to the separator
    // text and the import caption, because Next there reads the file.
    const bool asciiSeparators = page == kAsciiPage && pcImpAscii->currentIndex() == TImportAsciiPages::kSeparatorPage;
    lblTitle->setText(ImportText(row.Title));
    lblDescription->setText(ImportText(asciiSeparators ? kTextAsciiSeparatorDescription : row.Description));
    btnNext->setText(ImportText(asciiSeparators ? kTextImportCaptionButton : row.NextCaption));
    btnPrev->setEnabled(page != kHomePage);
    switch (page) {
    case kHomePage: btnNext->setEnabled(CheckedChoice() != nullptr); break;
    case kInstrumentPage: btnNext->setEnabled(IsFile(edtFileName)); break;
    case kAsciiPage: btnNext->setEnabled(pcImpAscii->CanGoNext()); break;
    case kDxfPage: btnNext->setEnabled(IsFile(edtFileNameDXF)); break;
    default: break;
    }
}

void TfrmImport::btnNextClick()
{
    switch (Page()) {
    case kHomePage:
        if (const QRadioButton* chosen = CheckedChoice()) {
            const int page = chosen->property("page").toInt();
            // A name given by the caller replaces the start folder only when the instrument file
            // is the single choice and the name is not empty.
            if (page == kInstrumentPage && mChoices.size() == 1 && !mImportedFileName.isEmpty())
                edtFileName->setText(mImportedFileName);
            // The ASCII stack goes back to its fields sub-page on every entry from home.
            pcImpAscii->ShowFieldsPage();
            ShowPage(page);
        }
        break;
    case kInstrumentPage: ImportInstrument(); break;
    case kAsciiPage:
        if (pcImpAscii->currentIndex() == TImportAsciiPages::kFieldsPage) {
            pcImpAscii->EnterSeparatorPage();
            // Changing the ASCII sub-page does not go through ShowPage, so the header and buttons
            // are refreshed here.
            UpdateButtons();
        } else {
            ImportAscii();
        }
        break;
    case kDxfPage: ImportDxf(); break;
    default: break;
    }
}

void TfrmImport::btnPrevClick()
{
    // From the separator sub-page, Prev returns to the fields sub-page; from any other page it
    // goes home.
    if (Page() == kAsciiPage && pcImpAscii->currentIndex() == TImportAsciiPages::kSeparatorPage) {
        pcImpAscii->ShowFieldsPage();
        UpdateButtons();
    } else {
        ShowPage(kHomePage);
    }
}

void TfrmImport::btnHelpClick()
{
    ShowHelpTopic(this, QLatin1String(kPages[Page()].HelpTopic));
}

// The counters count up while the file is read. A read that kept rows (also one that stopped at a
// damaged line, which the user has been told) closes the wizard; one that kept none leaves the tables
// and the page as they were.
void TfrmImport::ImportInstrument()
{
    const QString fileName = edtFileName->text().trimmed();
    // The tables are cleared only when the add box is shown and unticked. With no survey data the
    // box is hidden, so nothing is cleared and no confirmation is asked.
    const bool clearFirst = cbAddMis->isVisible() && !cbAddMis->isChecked();
    if (clearFirst && !MayReplaceTables())
        return;
    // Next is turned off during the read so the import cannot start twice; UpdateButtons turns it
    // back on afterwards.
    btnNext->setEnabled(false);
    edtNMis->setText(QStringLiteral("0"));
    edtNCoord->setText(QStringLiteral("0"));
    int measures = 0;
    int points = 0;
    const bool read = [&] {
        // The wait cursor lives only inside this lambda, so it is gone before the counters are set
        // and the buttons updated.
        const TWaitCursor wait;
        return ImportInstrumentFile(fileName, mRecorders, clearFirst, measures, points, [this](bool isMeasure) {
            // Called for each item read: the matching counter is raised by one from its own text,
            // so the user sees the count grow.
            QLineEdit* counter = isMeasure ? edtNMis : edtNCoord;
            counter->setText(QString::number(counter->text().toInt() + 1));
        });
    }();
    // The totals the read returns replace the running counts.
    edtNMis->setText(QString::number(measures));
    edtNCoord->setText(QString::number(points));
    UpdateButtons();
    // A failed read leaves the page and the remembered folder as they were.
    if (!read)
        return;
    RememberFolder(fileName);
    mResultKind = kImportResultInstrumentFile;
    mResultFileName = fileName;
    // Unlike the ASCII and DXF reads, this one closes without the done notice.
    accept();
}

// Unless the points are added to the earlier ones, both tables are replaced by the file's points.
void TfrmImport::ImportAscii()
{
    // Unless the points are added, the user must first agree to replacing the tables; a refusal
    // keeps the wizard on the separator sub-page.
    if (!pcImpAscii->AddToPrevious() && !MayReplaceTables())
        return;
    const QString fileName = pcImpAscii->FileName();
    const TAsciiImportResult result = [&] {
        const TWaitCursor wait;
        return ImportAsciiFile(fileName, pcImpAscii->Layout(), pcImpAscii->AddToPrevious());
    }();
    // The folder is remembered even when the read fails.
    RememberFolder(fileName);
    if (result.Ok)
        Finished(kImportResultAscii, fileName);
}

void TfrmImport::ImportDxf()
{
    const QString fileName = edtFileNameDXF->text().trimmed();
    // The file is checked again, because it may have gone since Next was enabled; the user is told
    // and stays on the page.
    if (!QFileInfo(fileName).isFile()) {
        NotifyInformation(ImportText(kTextFileMissing));
        return;
    }
    TDxfImportOptions options;
    options.Points = cbPoint->isChecked();
    options.Blocks = cbBlock->isChecked();
    options.StartNumber = edtStartNum->value();
    const TDxfImportResult result = [&] {
        const TWaitCursor wait;
        return ImportDxfFile(fileName, options);
    }();
    RememberFolder(fileName);
    if (result.Ok)
        Finished(kImportResultDxf, fileName);
}

// Asked only when a read is about to replace the tables; a "no" leaves the wizard on its page.
bool TfrmImport::MayReplaceTables() const
{
    // With no confirmation callback set, the tables may be replaced without asking.
    return !mConfirmReplace || mConfirmReplace();
}

void TfrmImport::Finished(int kind, const QString& fileName)
{
    mResultKind = kind;
    mResultFileName = fileName;
    // The done notice is shown before the dialog closes.
    NotifyInformation(ImportText(kTextImportDone));
    accept();
}

void TfrmImport::ChooseInstrumentFile()
{
    // The dialog opens in the folder of the current name and offers the active format's filter
    // that SetForm built.
    const QString chosen = QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(edtFileName->text().trimmed()).path(),
                                                        mInstrumentFilter);
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        edtFileName->setText(chosen);
}

void TfrmImport::ChooseDxfFile()
{
    // A QFileDialog object is used here instead of getOpenFileName so that the default suffix and
    // the existing-file mode can be set.
    QFileDialog dialog(this, windowTitle(), QFileInfo(edtFileNameDXF->text().trimmed()).path(),
                       WithAllFiles(ImportText(kTextDxfFilter)));
    dialog.setDefaultSuffix(ImportText(kTextDxfExtension));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A cancelled dialog or an empty selection leaves the name as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edtFileNameDXF->setText(dialog.selectedFiles().constFirst());
}

bool ExecuteImport(QWidget* parent, int kind, int& resultKind, QString& fileName, const TConfirmReplace& confirmReplace)
{
    // resultKind is set to the instrument file before anything else, so a dialog that is not
    // accepted still reports that kind, and fileName is then left unchanged.
    resultKind = kImportResultInstrumentFile;
    TfrmImport form(parent);
    form.SetConfirmReplace(confirmReplace);
    // The caller's fileName goes in here as the name the instrument page may start with.
    form.SetForm(kind, fileName);
    if (const QScreen* screen = QApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    // Only an accepted dialog fills the outputs.
    if (form.exec() != QDialog::Accepted)
        return false;
    resultKind = form.ResultKind();
    fileName = form.ResultFileName();
    return true;
}

}  // namespace pelmora
