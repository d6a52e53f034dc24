/*
 * Builds and runs the program's main window. A static table of command rows becomes one QAction
 * per command, and those same actions are placed in the menus, tool bar, navigation bar, home
 * page, tile panel and memo pages, so every control of a command shares one enabled state and one
 * handler. Triggering an action goes through RunCommand, which checks the row's enabled rule
 * again, runs the handler, reports any std::exception and then refreshes every rule-bearing action
 * through UpdateCommandStates. The window makes the shared documents in App() when it is built and
 * deletes them in its destructor, so SaveDocuments has to run before it is destroyed. Page changes
 * go through ShowPage, which also sets the visible navigation groups and the subtitle. Downloads,
 * imports and closing go through ConfirmLosingChanges before survey changes that are in no file
 * can be lost.
 */
#include "shell/MainForm.h"

#include "exchange/RecorderImport.h"
#include "model/AppContext.h"
#include "model/CaddArea.h"
#include "model/Codes.h"
#include "model/ControlHint.h"
#include "model/Coord.h"
#include "model/FieldBook.h"
#include "model/FormTranslation.h"
#include "model/HelpTopics.h"
#include "model/OvxFiles.h"
#include "model/ProgPref.h"
#include "model/ZRUtils.h"
#include "platform/CodePage.h"
#include "platform/Notifier.h"
#include "platform/Question.h"
#include "shell/CodesFrame.h"
#include "shell/CommandPanel.h"
#include "shell/CoordFrame.h"
#include "shell/FieldBookFrame.h"
#include "shell/HomePage.h"
#include "shell/MemoPage.h"
#include "shell/NavigationBar.h"
#include "shell/ProgramIcon.h"
#include "shell/drawing/CoordCad.h"
#include "shell/drawing/ZRCaddy.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace pelmora {

// One command of the window: its action's name, design caption and hint ("#NNNN-text" of group 8507;
// a hint is "short|long": the short part is the tool tip, the long part goes to the status bar),
// shortcut, picture, handler and enabled rule (none: always enabled).
struct TfrmMiravo::TCommandRow
{
    // Index of the action in mActions: BuildActions stores each action under its Id, so the order
    // of the rows in the table does not matter.
    TMainCommand Id;
    const char* Name;
    const char* Caption;
    // Set as the action's tool tip first; TranslateForm later splits it into the tool tip and the
    // status-bar text.
    const char* Hint;
    // Null for every row except Help, which gets F1.
    const char* Shortcut;
    QStyle::StandardPixmap Picture;
    // Called only by RunCommand, and only after the Enabled rule has passed.
    void (TfrmMiravo::*Handler)();
    // Null means UpdateCommandStates never touches the action; otherwise the rule is checked again
    // after every command and every page change.
    bool (TfrmMiravo::*Enabled)() const;
};

using C = TMainCommand;
using F = TfrmMiravo;

// clang-format off
const TfrmMiravo::TCommandRow TfrmMiravo::kCommandRows[] = {
    {C::Home,              "lbtHome",            "#0048-Home",                   "#0050-Home|Mostra la pagina iniziale con lo strumento e il lavoro caricato", nullptr, QStyle::SP_DirHomeIcon, &F::lbtHomeClick, nullptr},
    {C::HomeProject,       "nbiHome",            "#0048-Home",                   "#0050-Home|Mostra la pagina iniziale con lo strumento e il lavoro caricato", nullptr, QStyle::SP_DirHomeIcon, &F::nbiHomeClick, nullptr},
    {C::Steps,             "nbiSteps",           "#0028-Pannello di comando",    "#0051-Pannello di comando|Mostra le operazioni di un lavoro, dallo scarico dei dati al Pregeo", nullptr, QStyle::SP_FileDialogDetailedView, &F::nbiStepsClick, nullptr},
    {C::ImportedFile,      "nbiImportedFile",    "#0029-File scaricato",         "#0052-File scaricato|Mostra il file scaricato dallo strumento o importato", nullptr, QStyle::SP_FileIcon, &F::nbiImportedFileClick, nullptr},
    {C::FieldBook,         "lbtTabMis",          "#0016-Tabella misure",         "#0053-Tabella misure|Mostra il libretto delle misure", nullptr, QStyle::SP_FileDialogListView, &F::nbiLibrettoClick, nullptr},
    {C::Coordinates,       "lbtCoordTab",        "#0008-Tabella coordinate",     "#0054-Tabella coordinate|Mostra la tabella delle coordinate", nullptr, QStyle::SP_FileDialogContentsView, &F::nbiCoordinateClick, nullptr},
    {C::Drawing,           "lbtCoordGraf",       "#0007-Grafica",                "#0055-Grafica|Mostra i punti rilevati in pianta", nullptr, QStyle::SP_DesktopIcon, &F::nbiCADClick, nullptr},
    {C::PregeoFile,        "nbiMenuPregeo",      "#0030-File Pregeo",            "#0056-File Pregeo|Mostra l'ultimo file Pregeo esportato", nullptr, QStyle::SP_FileLinkIcon, &F::nbiMenuPregeoClick, nullptr},
    {C::Codes,             "mnuFileCod",         "#0020-Codici rilievo",         "#0057-Codici rilievo|Mostra la tabella dei codici di rilievo", nullptr, QStyle::SP_FileDialogInfoView, &F::nbiCodClick, nullptr},
    {C::New,               "nbiNew",             "#0027-Nuovo",                  "#0058-Nuovo|Svuota il libretto e le coordinate per iniziare un nuovo lavoro", nullptr, QStyle::SP_FileDialogNewFolder, &F::nbiNewClick, &F::TablesFree},
    {C::RecorderConfig,    "lbtConfig",          "#0006-Setup",                  "#0059-Setup|Configura lo strumento, il formato dei dati e la porta seriale", nullptr, QStyle::SP_ComputerIcon, &F::lbtConfigClick, nullptr},
    {C::Download,          "lbtDownload",        "#0009-Download",               "#0060-Download|Scarica i dati dallo strumento", nullptr, QStyle::SP_ArrowDown, &F::lbtDownloadClick, &F::CanDownload},
    {C::DownloadHome,      "lblDownload",        "#0039-Scarica dati da registratore", "#0060-Download|Scarica i dati dallo strumento", nullptr, QStyle::SP_ArrowDown, &F::HomeDownloadClick, &F::CanDownload},
    {C::Upload,            "lbtUpload",          "#0017-Upload",                 "#0061-Upload|Invia dati allo strumento", nullptr, QStyle::SP_ArrowUp, &F::lbtUploadClick, &F::CanUpload},
    {C::Calculation,       "lbtCalculations",    "#0005-Calcolo",                "#0062-Calcolo|Calcola le coordinate dal libretto delle misure", nullptr, QStyle::SP_BrowserReload, &F::lbtCalculationsClick, &F::TablesFree},
    {C::Import,            "lbtImport",          "#0013-Importa",                "#0063-Importa|Importa un file di misure o di punti", nullptr, QStyle::SP_DialogOpenButton, &F::lbtImportClick, &F::CanImport},
    {C::ImportDownloaded,  "btnImpImportedFile", "#0038-Importa il file scaricato", "#0064-Importa|Salva il testo modificato e lo importa", nullptr, QStyle::SP_DialogOpenButton, &F::btnImpImportedFileClick, &F::CanImportDownloaded},
    {C::Export,            "lbtExport",          "#0010-Esporta",                "#0065-Esporta|Esporta le misure o i punti in un file", nullptr, QStyle::SP_DialogSaveButton, &F::lbtExportClick, nullptr},
    {C::ExportPregeo,      "btnExpPregeo",       "#0036-Esporta il file Pregeo", "#0066-Esporta|Scrive il file delle misure per Pregeo", nullptr, QStyle::SP_DialogSaveButton, &F::btnExpPregeoClick, nullptr},
    {C::ExportDxf,         "imgDxf",             "#0037-Esportazione DXF",       "#0067-Esportazione DXF|Esporta i punti in un disegno DXF", nullptr, QStyle::SP_DriveFDIcon, &F::DxfTileClick, nullptr},
    {C::StartPregeo,       "nbiPregeo",          "#0031-Avvia Pregeo",           "#0068-Avvia Pregeo|Avvia il programma Pregeo della cartella indicata nelle opzioni", nullptr, QStyle::SP_MediaPlay, &F::nbiPregeoClick, nullptr},
    {C::Preferences,       "lbtPreference",      "#0014-Opzioni",                "#0069-Opzioni|Decimali, unità di misura e cartella di Pregeo", nullptr, QStyle::SP_FileDialogDetailedView, &F::lbtPreferenceClick, &F::HasPreferences},
    {C::PrinterSetup,      "lbtSettingsPrint",   "#0015-Impostazioni &stampante", "#0070-Impostazioni stampante|Sceglie la stampante e il foglio", nullptr, QStyle::SP_DriveCDIcon, &F::lbtSettingsPrintClick, &F::HasPrinterSetup},
    {C::Preview,           "bbtPreview",         "#0001-Anteprima",              "#0071-Anteprima|Mostra l'anteprima di stampa della tabella", nullptr, QStyle::SP_FileDialogContentsView, &F::bbtPreviewClick, &F::CanPrintTable},
    {C::Print,             "bbtPrint",           "#0002-Stampa",                 "#0072-Stampa|Stampa la tabella", nullptr, QStyle::SP_DialogApplyButton, &F::bbtPrintClick, &F::CanPrintTable},
    {C::Help,              "lbtHelpOnLine",      "#0012-Guida in linea",         "#0073-Guida in linea|Apre la guida della pagina mostrata", "F1", QStyle::SP_DialogHelpButton, &F::lbtHelpOnLineClick, nullptr},
    {C::About,             "mnuHelpAbout",       "#0021-Informazioni su...",     "#0074-Informazioni su|Versione e note legali del programma", nullptr, QStyle::SP_MessageBoxInformation, &F::mnuHelpAboutClick, &F::HasAbout},
    {C::MakerSite,         "mnuKorvainCom",      "#0032-www.korvain.com",        "#0075-www.korvain.com|Apre il sito del produttore", nullptr, QStyle::SP_DriveNetIcon, &F::mnuKorvainComClick, nullptr},
    {C::MakerNationalSite, "mnuKorvainItaliait", "#0033-www.korvain.it",         "#0076-www.korvain.it|Apre il sito italiano del produttore", nullptr, QStyle::SP_DriveNetIcon, &F::mnuKorvainItaliaitClick, nullptr},
    {C::MakerSecondSite,   "mnuKorvainNet",      "#0034-www.korvain.net",        "#0077-www.korvain.net|Apre il secondo sito del produttore", nullptr, QStyle::SP_DriveNetIcon, &F::mnuKorvainNetClick, nullptr},
    {C::FirmSite,          "mnuKalvixCom",       "#0035-www.kalvix.com",         "#0078-www.kalvix.com|Apre il sito di Kalvix", nullptr, QStyle::SP_DriveNetIcon, &F::mnuKalvixComClick, nullptr},
    {C::Exit,              "FileExitItem",       "#0004-E&sci",                  "#0079-Esci|Chiude il programma", nullptr, QStyle::SP_DialogCloseButton, &F::FileExitItemClick, nullptr},
    {C::SaveDownloaded,    "btnSaveFile",        "#0040-Salva il file scaricato", "#0080-Salva|Salva il testo modificato nel file scaricato", nullptr, QStyle::SP_DialogSaveButton, &F::btnSaveFileClick, &F::CanSaveDownloaded},
    {C::SavePregeo,        "btnSaveFilePregeo",  "#0041-Salva il file Pregeo",   "#0081-Salva|Salva il testo modificato nel file Pregeo", nullptr, QStyle::SP_DialogSaveButton, &F::btnSaveFilePregeoClick, &F::CanSavePregeo},
};
// clang-format on

namespace {

// The size given to resize() at the end of the constructor; the minimum size of 640 by 480 is set
// separately.
constexpr int kFormWidth = 1024;
constexpr int kFormHeight = 720;
constexpr int kSubTitleHeight = 22;
constexpr int kSubTitleReserve = 150;  // what the shortened file name leaves free of the subtitle bar
// Edge in pixels of the tool bar's icons, which are shown with their text below them.
constexpr int kToolIconSize = 32;

// Entries of the window's text list (group 8508, counted from 0).
enum TTextEntry : int {
    // Each value indexes mTexts through Text(). Entry 0 is not used here, and an index past the
    // end of the list gives an empty string.
    kHomeTitle = 1, kImportedFileTitle = 2, kNoImportedFileTitle = 3, kLibrettoTitle = 4, kCoordinateTitle = 5,
    kDrawingTitle = 6, kPregeoFileTitle = 7, kNoPregeoFileTitle = 8, kCodesTitle = 9, kStepsTitle = 10,
    kPregeoNotStarted = 11, kNewCaption = 12, kNewQuestion = 13, kFileNotShown = 14, kFileTooLargeToShow = 15,
    kNoShownFileTitle = 16,
    // Texts for nbiPregeoClick's errors: 31 when no candidate place exists, and 30 with the list
    // of places that were tried.
    kPregeoNotFound = 30, kPregeoFolderNotSet = 31,
    // The kClosing* and kReplacing* entries fill kClosingTexts and kReplacingTexts below.
    kClosingCaption = 40, kClosingFieldBook = 41, kClosingCoordinates = 42, kClosingBoth = 43, kClosingExport = 44,
    kClosingClose = 45, kClosingStay = 46,
    kReplacingCaption = 47, kReplacingFieldBook = 48, kReplacingCoordinates = 49, kReplacingBoth = 50,
    kReplacingReplace = 51,
};

// Opened by the help menu's site commands through OpenWebAddress; a failure is shown as an error
// that names the address.
constexpr char kMakerSite[] = "https://www.korvain.com";
constexpr char kMakerNationalSite[] = "https://www.korvain.it";
constexpr char kMakerSecondSite[] = "https://www.korvain.net";
constexpr char kFirmSite[] = "https://www.kalvix.com";

// Kinds of the import and export wizards, by the control that opens them.
constexpr int kImportDownloaded = 1;
// Passed unchanged to mDialogs.Import or mDialogs.Export as their kind argument.
constexpr int kImportChoose = 7;
constexpr int kExportAll = 31;
constexpr int kExportDxfOnly = 2;
constexpr int kExportPregeoOnly = 8;

// Row counts of the shared documents, zero while a document does not exist (before MakeDocuments
// or after the destructor).
int CoordRows() { return App().Coord ? App().Coord->Count() : 0; }
int FieldBookRows() { return App().FieldBook ? App().FieldBook->Count() : 0; }
int CodeRows() { return App().Codes ? App().Codes->Count() : 0; }

// The path with middle folders replaced by an ellipsis until it fits `width`; cut in the middle when
// even the first and last part do not fit.
QString ShortenPath(const QString& path, const QFontMetrics& metrics, int width)
{
    // A path that already fits is returned untouched.
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // Split on '/' only: a path with no '/' has a single part and goes straight to the middle
    // elision at the end.
    QStringList parts = path.split(QLatin1Char('/'));
    const QString ellipsis = QStringLiteral("…");
    // Folders are dropped from the front and the first part is always kept.
    // '/home/u/jobs/site/a.txt' (parts '', 'home', 'u', 'jobs', 'site', 'a.txt') tries
    // '/…/u/jobs/site/a.txt', then '/…/jobs/site/a.txt', '/…/site/a.txt' and '/…/a.txt', and
    // returns the first that fits.
    while (parts.size() > 3) {
        // Once the ellipsis sits at index 1, the folder after it is removed; before that, the
        // folder at index 1 itself is removed.
        parts.removeAt(parts.size() > 3 && parts.at(1) == ellipsis ? 2 : 1);
        if (parts.at(1) != ellipsis)
            parts.insert(1, ellipsis);
        const QString shortened = parts.join(QLatin1Char('/'));
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    // With three parts left (first, ellipsis, last) and the text still too wide, the whole
    // original path is elided in the middle instead.
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

}  // namespace

// mDialogs holds every dialog and outside action the window calls; a member left empty disables
// the commands whose rules test it.
TfrmMiravo::TfrmMiravo(QWidget* parent, TMainFormDialogs dialogs)
    : QMainWindow(parent)
    , mDialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("frmMiravo"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0007-Pelmora"));
    setMinimumSize(640, 480);
    const QIcon icon = ProgramIcon();
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // The documents must exist before any page is built or refreshed.
    MakeDocuments();
    // Freshly made empty tables count as saved, so closing straight away asks nothing.
    mSavedTables.MarkSaved();
    // Actions come first because the pages, menus, tool bar and navigation bar all fetch them
    // through Action().
    BuildActions();
    BuildPages();
    BuildMenus();
    BuildToolBar();
    BuildNavigationBar();
    // Runs after everything is built, so the translation reaches every control and every action's
    // hint can be split.
    TranslateForm();

    resize(kFormWidth, kFormHeight);
    // Fills the codes table and the home page, and sets Download and Upload from the active
    // recorder, all before the first page is shown.
    RefreshCodes();
    frameHome1->ResetHome();
    UpdateRecorderCommands();
    // Besides selecting the page, ShowPage hides every navigation group except the menu and sets
    // the subtitle.
    ShowPage(TMainPage::Home);
    nbMain->SetGroupExpanded(static_cast<int>(TNavGroup::Menu), true);
    // The Pregeo file belongs to the Italian edition: another language hides its navigation item.
    if (GetLanguageNumber() != 0)
        if (QWidget* item = nbMain->ItemButton(static_cast<int>(TNavGroup::Menu), Action(C::PregeoFile)))
            item->hide();
    // These two site actions stay in their menu, navigation group and home page, but the hidden
    // action is hidden in all of them.
    Action(C::MakerNationalSite)->setVisible(false);
    Action(C::FirmSite)->setVisible(false);
}

// The documents are freed in the order in which they were made.
TfrmMiravo::~TfrmMiravo()
{
    // Each pointer is cleared after the delete, so CoordRows and the other counters read zero once
    // the window is gone.
    delete App().Coord;
    App().Coord = nullptr;
    delete App().FieldBook;
    App().FieldBook = nullptr;
    delete App().Codes;
    App().Codes = nullptr;
    delete App().ProgPref;
    App().ProgPref = nullptr;
}

// Writes only the codes and the preferences. RunMainBlock calls it after the message loop and
// before the window is destroyed, because the destructor deletes these documents without saving
// them. The field book and the coordinates are not written here.
void TfrmMiravo::SaveDocuments()
{
    App().Codes->Save();
    App().ProgPref->Save();
}

void TfrmMiravo::MakeDocuments()
{
    const QString dataFolder = DataFolder();
    App().Coord = new TCoord;
    App().FieldBook = new TFieldBook;
    // The code table is given its file inside the data folder; the preferences are given the
    // folder itself.
    App().Codes = new TCodes(dataFolder + QStringLiteral("Codici.txt"));
    App().ProgPref = new TProgPref(dataFolder);
}

// --- Building --------------------------------------------------------------------------------------------

void TfrmMiravo::BuildActions()
{
    // One QAction per table row, parented to the window, so every control that shows it shares its
    // enabled and visible state.
    for (const TCommandRow& row : kCommandRows) {
        auto* action = new QAction(style()->standardIcon(row.Picture), QString::fromUtf8(row.Caption), this);
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setToolTip(QString::fromUtf8(row.Hint));
        if (row.Shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.Shortcut)));
        // The row is captured by reference; it lives in the static table, so it outlives the
        // action.
        connect(action, &QAction::triggered, this, [this, &row] { RunCommand(row); });
        mActions[static_cast<std::size_t>(row.Id)] = action;
        addAction(action);  // shortcuts work whichever control shows the action
    }
}

void TfrmMiravo::BuildPages()
{
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The navigation bar sits on the left; the subtitle bar and the stacked pages share the right
    // side, which takes all extra width.
    nbMain = new TNavigationBar(central);
    layout->addWidget(nbMain);

    auto* right = new QWidget(central);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    pnlSubTitle = new QWidget(right);
    pnlSubTitle->setObjectName(QStringLiteral("pnlSubTitle"));
    pnlSubTitle->setFixedHeight(kSubTitleHeight);
    pnlSubTitle->setStyleSheet(QStringLiteral("background: #5a6b82;"));
    auto* subLayout = new QHBoxLayout(pnlSubTitle);
    subLayout->setContentsMargins(8, 0, 8, 0);
    lblSubTitle = new QLabel(pnlSubTitle);
    lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    lblSubTitle->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 13px;"));
    lblSubTitle->setTextFormat(Qt::PlainText);  // file names hold whatever the instrument or the user gave
    subLayout->addWidget(lblSubTitle);
    pcMain = new QStackedWidget(right);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    rightLayout->addWidget(pnlSubTitle);
    rightLayout->addWidget(pcMain, 1);
    layout->addWidget(right, 1);
    setCentralWidget(central);

    frameHome1 = new TframeHome(pcMain);
    tabImportedFile = new TMemoPage(QStringLiteral("mmFile"), pcMain);
    // The memo pages' Import and Save buttons are the command actions themselves, so
    // CanImportDownloaded and CanSaveDownloaded decide whether they are enabled.
    tabImportedFile->AddButton(QStringLiteral("btnImpImportedFile"), QStringLiteral("#0013-Importa"), Action(C::ImportDownloaded), false);
    tabImportedFile->AddButton(QStringLiteral("btnSaveFile"), QStringLiteral("#0024-Salva"), Action(C::SaveDownloaded), true);
    fraTbLibretto1 = new TfraTbLibretto(pcMain);
    tabCAD = new QWidget(pcMain);
    tabCAD->setObjectName(QStringLiteral("tabCAD"));
    auto* cadLayout = new QVBoxLayout(tabCAD);
    cadLayout->setContentsMargins(0, 0, 0, 0);
    mCad = new TfraCad(tabCAD);
    cadLayout->addWidget(mCad);
    fraTbCoord1 = new TfraTbCoord(pcMain);
    tabPregeo = new TMemoPage(QStringLiteral("mmFilePregeo"), pcMain);
    tabPregeo->AddButton(QStringLiteral("btnExpPregeo"), QStringLiteral("#0011-Esporta"), Action(C::ExportPregeo), false);
    tabPregeo->AddButton(QStringLiteral("btnSaveFilePregeo"), QStringLiteral("#0024-Salva"), Action(C::SavePregeo), true);
    fraTbCodici1 = new TfraTbCodici(pcMain);

    // Three rows of four tiles for the steps page, each tile bound to an existing action.
    const std::vector<TTileRow> rows = {
        {"#0051-Scarico dati dallo strumento...",
         {{{"#0033-Setup strumento", Action(C::RecorderConfig)}, {"#0034-Codici rilievo", Action(C::Codes)},
           {"#0035-Download", Action(C::Download)}, {"#0032-File scaricato", Action(C::ImportedFile)}}}},
        {"#0052-Elaborazione e calcolo...",
         {{{"#0031-Tabella misure", Action(C::FieldBook)}, {"#0030-Calcolo", Action(C::Calculation)},
           {"#0029-Coordinate", Action(C::Coordinates)}, {"#0028-Grafica", Action(C::Drawing)}}}},
        {"#0053-Esportazione e invio dati allo strumento...",
         {{{"#0027File pregeo", Action(C::PregeoFile)}, {"#0026-Pregeo", Action(C::StartPregeo)},
           {"#0025-Esportazione DXF", Action(C::ExportDxf)}, {"#0036-Upload", Action(C::Upload)}}}},
    };
    tabSteps = new TCommandPage(new TCommandPanel(rows), pcMain);

    // Each page's stack index is its TMainPage value, because ActivePage and PageWidget cast
    // between the two, so this order must follow TMainPage's order.
    for (QWidget* page : {static_cast<QWidget*>(frameHome1), static_cast<QWidget*>(tabImportedFile),
                          static_cast<QWidget*>(fraTbLibretto1), tabCAD, static_cast<QWidget*>(fraTbCoord1),
                          static_cast<QWidget*>(tabPregeo), static_cast<QWidget*>(fraTbCodici1),
                          static_cast<QWidget*>(tabSteps)})
        pcMain->addWidget(page);

    // An edit counts only while the memo is enabled: a memo left read-only by a file that could
    // not be shown never enables Save or Import.
    connect(tabImportedFile, &TMemoPage::Edited, this, [this] {
        mFileEdited = tabImportedFile->Memo()->isEnabled();
        UpdateCommandStates();
    });
    connect(tabPregeo, &TMemoPage::Edited, this, [this] {
        mPregeoEdited = tabPregeo->Memo()->isEnabled();
        UpdateCommandStates();
    });
    // The home page gets six existing actions, so its links follow the same enabled and hidden
    // state as the menus.
    frameHome1->BindCommands({Action(C::DownloadHome), Action(C::Upload), Action(C::RecorderConfig),
                              Action(C::MakerSite), Action(C::MakerNationalSite), Action(C::MakerSecondSite)});
}

void TfrmMiravo::BuildMenus()
{
    // TMainCommand::Count is not a command; in the lists below it marks a separator.
    auto addMenu = [this](const char* name, const char* title, std::initializer_list<TMainCommand> items) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(title));
        menu->setObjectName(QString::fromLatin1(name));
        for (TMainCommand item : items) {
            if (item == TMainCommand::Count)
                menu->addSeparator();
            else
                menu->addAction(Action(item));
        }
    };
    constexpr TMainCommand bar = TMainCommand::Count;
    addMenu("mnuFile", "#0019-&File", {C::New, bar, C::Import, C::Export, bar, C::Codes, bar, C::Preferences, bar,
                                       C::PrinterSetup, C::Preview, C::Print, bar, C::Exit});
    addMenu("mnuReg", "#0023-&Registratore", {C::RecorderConfig, C::Download, C::Upload});
    addMenu("mnuLib", "#0022-&Libretto", {C::FieldBook, C::Calculation});
    addMenu("mnuCoord", "#0018-&Coordinate", {C::Coordinates, C::Drawing});
    addMenu("mnuHelp", "&?", {C::Help, bar, C::MakerSite, C::MakerNationalSite, C::MakerSecondSite, bar, C::FirmSite,
                              bar, C::About});
}

void TfrmMiravo::BuildToolBar()
{
    QToolBar* tools = addToolBar(QStringLiteral("#0003-Barra degli strumenti"));
    tools->setObjectName(QStringLiteral("tbMain"));
    tools->setMovable(false);
    tools->setIconSize(QSize(kToolIconSize, kToolIconSize));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Count marks a separator here, as it does in the menus.
    const TMainCommand bar = TMainCommand::Count;
    for (TMainCommand item : {C::Home, bar, C::RecorderConfig, C::Download, C::Upload, bar, C::Calculation, bar,
                              C::Import, C::Export, bar, C::Preferences, bar, C::Help}) {
        if (item == bar)
            tools->addSeparator();
        else
            tools->addAction(Action(item));
    }
}

// The order of AddGroup calls gives the group indices that the rest of the window uses as
// TNavGroup values. The menu group comes first because ShowNbiSelected never hides index 0.
void TfrmMiravo::BuildNavigationBar()
{
    nbMain->AddGroup(QStringLiteral("nbgMenu"), QStringLiteral("#0004-Menù"),
                     {Action(C::HomeProject), Action(C::Steps), Action(C::ImportedFile), Action(C::FieldBook),
                      Action(C::Coordinates), Action(C::Drawing), Action(C::PregeoFile), Action(C::Codes)});
    nbMain->AddGroup(QStringLiteral("nbgHome"), QStringLiteral("#0002-Internet"),
                     {Action(C::MakerSite), Action(C::MakerNationalSite), Action(C::MakerSecondSite)});
    // Import and Export appear in both the field book group and the coordinates group;
    // ShowNbiSelected shows only the group for the current page.
    nbMain->AddGroup(QStringLiteral("nbgLibretto"), QStringLiteral("#0003-Libretto"), {Action(C::Import), Action(C::Export)});
    nbMain->AddGroup(QStringLiteral("nbgCoord"), QStringLiteral("#0001-Coordinate"), {Action(C::Import), Action(C::Export)});
    nbMain->AddGroup(QStringLiteral("nbgPregeo"), QStringLiteral("#0005-Pregeo"), {Action(C::StartPregeo)});
    nbMain->AddGroup(QStringLiteral("nbgReports"), QStringLiteral("#0006-Reports"), {Action(C::Preview), Action(C::Print)});
}

// The window from groups 8506 and 8507, the home page from its own group; then each hint is split
// into its tool tip and its status-bar text.
void TfrmMiravo::TranslateForm()
{
    QWidget* form = this;
    ChangeWord(form);
    QWidget* home = frameHome1;
    ChangeWord(home);
    std::int32_t count = 0;
    // Reads the window's text list into mTexts for Text(); the count it returns is not used here.
    ReadOvxTExt(kTextGroup, count, mTexts);
    // At this point the tool tips still hold the raw 'short|long' hints set by BuildActions.
    for (QAction* action : mActions)
        SetControlHint(*action, action->toolTip());
}

// --- Pages -----------------------------------------------------------------------------------------------

TMainPage TfrmMiravo::ActivePage() const
{
    // Valid only because each stack index equals its TMainPage value.
    return static_cast<TMainPage>(pcMain->currentIndex());
}

QWidget* TfrmMiravo::PageWidget(TMainPage page) const
{
    return pcMain->widget(static_cast<int>(page));
}

TCommandPanel* TfrmMiravo::CommandPanel() const { return tabSteps->Panel(); }
QPlainTextEdit* TfrmMiravo::FileMemo() const { return tabImportedFile->Memo(); }
QPlainTextEdit* TfrmMiravo::PregeoMemo() const { return tabPregeo->Memo(); }
QString TfrmMiravo::SubTitle() const { return lblSubTitle->text(); }

QString TfrmMiravo::Text(int entry) const
{
    // An entry out of range gives an empty string instead of failing; an entry in range is
    // converted with FromCodePage.
    return entry >= 0 && entry < static_cast<int>(mTexts.size()) ? FromCodePage(mTexts[static_cast<std::size_t>(entry)])
                                                                   : QString();
}

// Showing a page always runs its page rule, also when it is the page shown already.
void TfrmMiravo::ShowPage(TMainPage page)
{
    // setCurrentIndex does nothing when the page is already shown, but ShowNbiSelected runs anyway
    // and refreshes the groups, the subtitle and the command states.
    pcMain->setCurrentIndex(static_cast<int>(page));
    ShowNbiSelected(page);
}

void TfrmMiravo::ShowNbiSelected(TMainPage page)
{
    // Every group except the first (the menu) is hidden, and then the page's own groups are shown
    // again.
    for (int group = 1; group < nbMain->GroupCount(); ++group)
        nbMain->SetGroupVisible(group, false);
    auto showGroup = [this](TNavGroup group) { nbMain->SetGroupVisible(static_cast<int>(group), true); };
    switch (page) {
    case TMainPage::Home:
        // The home page shows the job's panel only when a table has rows; nbiHomeClick shows it in
        // every case.
        if (FieldBookRows() > 0 || CoordRows() > 0)
            ShowImportedFileOnHome();
        break;
    case TMainPage::Libretto:
        showGroup(TNavGroup::Libretto);
        showGroup(TNavGroup::Reports);
        break;
    case TMainPage::Coordinate:
        showGroup(TNavGroup::Coord);
        showGroup(TNavGroup::Reports);
        break;
    // The drawing is redrawn each time its page is shown.
    case TMainPage::CAD: RefreshDrawing(); break;
    case TMainPage::Pregeo: showGroup(TNavGroup::Pregeo); break;
    case TMainPage::Steps: tabSteps->CentrePanel(); break;
    default: break;
    }
    SetSubTitle(page);
    UpdateCommandStates();  // preview and print follow the page
}

void TfrmMiravo::SetSubTitle(TMainPage page)
{
    // The title is followed by the file name, shortened to the room left. With a 600-pixel bar and
    // a 100-pixel title the room is 600 - 150 - 100 = 350 pixels. A negative room becomes 0, which
    // makes ShortenPath fall through to its elision.
    auto withFile = [this](int named, int none, const QString& fileName) {
        if (fileName.isEmpty())
            return Text(none);
        const QString title = Text(named);
        const QFontMetrics metrics(lblSubTitle->font());
        const int room = pnlSubTitle->width() - kSubTitleReserve - metrics.horizontalAdvance(title);
        return title + QLatin1Char(' ') + ShortenPath(fileName, metrics, std::max(room, 0));
    };
    QString text;
    switch (page) {
    case TMainPage::Home: text = Text(kHomeTitle); break;
    case TMainPage::ImportedFile: {
        // The title names the file the page shows: after a file of points, which the page does not
        // show, the file last imported is another one.
        const QString& shown = tabImportedFile->ShownFile();
        // When the page shows no file but an import is remembered, the file imported last was not
        // shown here, so the 'no shown file' title is used instead of the 'no imported file' one.
        if (shown.isEmpty() && !mImportedFileName.isEmpty())
            text = Text(kNoShownFileTitle);
        else
            text = withFile(kImportedFileTitle, kNoImportedFileTitle, shown);
        break;
    }
    case TMainPage::Libretto: text = Text(kLibrettoTitle); break;
    case TMainPage::Coordinate: text = Text(kCoordinateTitle); break;
    case TMainPage::CAD: text = Text(kDrawingTitle); break;
    // The Pregeo page names mPregeoFileName, which only ExportKind sets.
    case TMainPage::Pregeo: text = withFile(kPregeoFileTitle, kNoPregeoFileTitle, mPregeoFileName); break;
    case TMainPage::Cod: text = Text(kCodesTitle); break;
    case TMainPage::Steps: text = Text(kStepsTitle); break;
    // Count is not a page, so the subtitle is emptied.
    case TMainPage::Count: break;
    }
    lblSubTitle->setText(text);
}

// The help topic for each page is a relative path; Home and any other value get the program's main
// topic.
QString TfrmMiravo::HelpTopicOf(TMainPage page)
{
    switch (page) {
    case TMainPage::ImportedFile: return QStringLiteral("Reg/File_scaricato.htm");
    case TMainPage::Libretto: return QStringLiteral("mis/Gestione_delle_misure.htm");
    case TMainPage::CAD: return QStringLiteral("Coord/Grafica.htm");
    case TMainPage::Coordinate: return QStringLiteral("Coord/Coordinate_topografiche.htm");
    case TMainPage::Pregeo: return QStringLiteral("Imp-Exp/File_DAT_di_Pregeo.htm");
    case TMainPage::Cod: return QStringLiteral("Coord/Codici_di_rilievo.htm");
    case TMainPage::Steps: return QStringLiteral("Pannello_di_comando.htm");
    default: return QStringLiteral("Pelmora_5.0_.htm");
    }
}

void TfrmMiravo::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The room for the file name depends on the bar's width, so the subtitle is recomputed; both
    // checks skip the work while these pointers are still null.
    if (pcMain)
        SetSubTitle(ActivePage());
    if (tabSteps)
        tabSteps->CentrePanel();
}

// Every hint shown under the mouse (menus, tool bar, navigation bar, tiles, links) reaches the window
// as a status tip.
bool TfrmMiravo::event(QEvent* event)
{
    // The event is consumed here, so QMainWindow's own status-tip handling does not also run.
    if (event->type() == QEvent::StatusTip) {
        DisplayHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMiravo::DisplayHint(const QString& hint)
{
    // The status bar shows only the long part of a 'short|long' hint.
    statusBar()->showMessage(LongHint(hint));
}

// The texts of the question asked before changes in no file are lost: its caption, its text when the
// field book, the coordinates or both changed, and its three buttons.
struct TLosingChangesTexts
{
    // Each member is an entry for Text(); Export, GoOn and Stay are the question's three buttons.
    int Caption;
    int FieldBook;
    int Coordinates;
    int Both;
    int Export;
    int GoOn;
    int Stay;
};

namespace {

// When closing, the GoOn button is the Close text, which lets the changes go.
constexpr TLosingChangesTexts kClosingTexts{kClosingCaption, kClosingFieldBook, kClosingCoordinates, kClosingBoth,
                                            kClosingExport,  kClosingClose,     kClosingStay};
// Export and Stay read as when closing.
constexpr TLosingChangesTexts kReplacingTexts{kReplacingCaption, kReplacingFieldBook, kReplacingCoordinates,
                                              kReplacingBoth,    kClosingExport,      kReplacingReplace,
                                              kClosingStay};

}  // namespace

// Ignoring the event keeps the window open and the run going.
void TfrmMiravo::closeEvent(QCloseEvent* event)
{
    if (!ConfirmClosing()) {
        event->ignore();
        return;
    }
    // The drawing's tools are stopped before the window is allowed to close.
    mCad->cadCad()->StopTools();
    event->accept();
    // RunMainBlock connects Closed to QApplication::quit, so an accepted close ends the message
    // loop.
    emit Closed();
}

// Changes in no file are offered for export before they are lost: Export opens the export wizard over
// `over` and the command waits for it; then, while changes remain in no file, the question comes again.
// True: go on (nothing to lose, exported, or the user lets the changes go).
bool TfrmMiravo::ConfirmLosingChanges(QWidget* over, const TLosingChangesTexts& texts)
{
    // Without an AskBeforeLosingChanges callable, nothing is asked and the answer is true.
    while (mDialogs.AskBeforeLosingChanges && mSavedTables.AnyChanged()) {
        // Example: both tables changed and the user exports only the field book. ExportKind marks
        // the field book saved, the loop runs again, and the question now uses the coordinates
        // text.
        switch (mDialogs.AskBeforeLosingChanges(over, LosingChangesQuestion(texts))) {
        case TClosingChoice::Close: return true;
        case TClosingChoice::Stay: return false;
        case TClosingChoice::Export:
            // An export that throws is reported, and the question comes back because the changes
            // are still in no file.
            try {
                ExportKind(kExportAll, over);
            } catch (const std::exception& error) {
                NotifyError(QString::fromLocal8Bit(error.what()));
            }
            // The wizard may have changed what the commands allow, so their states are refreshed
            // before the next question.
            UpdateCommandStates();
            break;
        }
    }
    return true;
}

// (A second close meanwhile, such as a logout's signal, is held back by Qt while this close runs.)
bool TfrmMiravo::ConfirmClosing()
{
    return ConfirmLosingChanges(this, kClosingTexts);
}

// Asked by the download dialog or the import wizard, which shows the question and the export wizard.
// The dialog may have read into the tables already (a download dialog runs several downloads): those
// rows are in a file, and count as read before the question.
bool TfrmMiravo::ConfirmReplacing(TSavedTables::TBeforeRead& before)
{
    // Rows the dialog read before asking are counted as read, so they are not taken for unsaved
    // changes made by the user.
    mSavedTables.AfterRead(before);
    // The question is shown over the dialog that asked, or over the window when no modal widget is
    // active.
    QWidget* asking = QApplication::activeModalWidget();
    const bool replace = ConfirmLosingChanges(asking ? asking : this, kReplacingTexts);
    // A new snapshot for whatever the dialog reads next; the caller's own AfterRead uses it.
    before = mSavedTables.BeforeRead();
    return replace;
}

TClosingQuestion TfrmMiravo::LosingChangesQuestion(const TLosingChangesTexts& texts) const
{
    const bool fieldBook = mSavedTables.Changed(TSurveyTable::FieldBook);
    const bool coordinates = mSavedTables.Changed(TSurveyTable::Coord);
    // If both tables changed, the text is Both; if only the field book changed, FieldBook; in
    // every other case the coordinates text, also when neither table is marked as changed.
    const int text = fieldBook && coordinates ? texts.Both : fieldBook ? texts.FieldBook : texts.Coordinates;
    return {Text(texts.Caption), Text(text), Text(texts.Export), Text(texts.GoOn), Text(texts.Stay)};
}

// --- Command states --------------------------------------------------------------------------------------

void TfrmMiravo::RunCommand(const TCommandRow& row)
{
    if (row.Enabled && !(this->*row.Enabled)())
        return;  // a command held back since its state was last shown (a report has begun meanwhile)
    // Any std::exception from a handler becomes an error notice instead of escaping the slot.
    try {
        (this->*row.Handler)();
    } catch (const std::exception& error) {
        NotifyError(QString::fromLocal8Bit(error.what()));
    }
    // Runs even after an exception, so the states match whatever the handler managed to change.
    UpdateCommandStates();
}

// Sets only the recorder commands, at start and after the recorder setup; UpdateCommandStates
// covers them too through their rules.
void TfrmMiravo::UpdateRecorderCommands()
{
    Action(C::Download)->setEnabled(CanDownload());
    Action(C::DownloadHome)->setEnabled(CanDownload());
    Action(C::Upload)->setEnabled(CanUpload());
}

// Only rows with an Enabled rule are set; every other action keeps whatever state it already has.
void TfrmMiravo::UpdateCommandStates()
{
    for (const TCommandRow& row : kCommandRows)
        if (row.Enabled)
            Action(row.Id)->setEnabled((this->*row.Enabled)());
}

bool TfrmMiravo::TransferAllowed() const
{
    // False when the settings area is gone or when the active recorder's TransferEnabled is 0.
    return App().CaddArea && App().CaddArea->RecorderArray[kActiveRecorder].TransferEnabled != 0;
}

// While a report runs, the commands that change the tables wait: the report prints the rows it copied
// when it began, and the user would not see the changes in the preview.
bool TfrmMiravo::TablesFree() const
{
    // ReportRunning is optional: without it, only this window's own printing holds back the
    // tables.
    return !mPrintingTable && !(mDialogs.ReportRunning && mDialogs.ReportRunning());
}

bool TfrmMiravo::CanDownload() const { return TransferAllowed() && TablesFree(); }
// Upload needs everything Download needs, plus an Upload dialog.
bool TfrmMiravo::CanUpload() const { return CanDownload() && mDialogs.Upload; }
bool TfrmMiravo::CanImport() const { return mDialogs.Import && TablesFree(); }
// Importing the downloaded text also needs an edit made since the file was last shown or saved.
bool TfrmMiravo::CanImportDownloaded() const { return CanImport() && mFileEdited; }
bool TfrmMiravo::CanSaveDownloaded() const { return mFileEdited; }
bool TfrmMiravo::CanSavePregeo() const { return mPregeoEdited; }
bool TfrmMiravo::HasPreferences() const { return static_cast<bool>(mDialogs.Preferences); }
bool TfrmMiravo::HasPrinterSetup() const { return static_cast<bool>(mDialogs.PrinterSetup); }
bool TfrmMiravo::HasAbout() const { return static_cast<bool>(mDialogs.About); }

bool TfrmMiravo::CanPrintTable() const
{
    // Only the field book and coordinates pages have a table to print.
    return mDialogs.PrintTable && TablesFree() &&
           (ActivePage() == TMainPage::Libretto || ActivePage() == TMainPage::Coordinate);
}

// --- Views -----------------------------------------------------------------------------------------------

void TfrmMiravo::RefreshFieldBook() { fraTbLibretto1->RefreshFieldBook(); }
void TfrmMiravo::RefreshCoordinates() { fraTbCoord1->RefreshCoordinates(); }
void TfrmMiravo::RefreshCodes() { fraTbCodici1->RefreshCodes(); }
void TfrmMiravo::RefreshDrawing() { mCad->RefreshDrawing(); }

void TfrmMiravo::ShowImportedFileOnHome()
{
    // The home panel receives both row counts and the name of the file imported last.
    frameHome1->ShowImportedFile(FieldBookRows(), CoordRows(), mImportedFileName);
}

void TfrmMiravo::ShowCoordinatesOnDrawing()
{
    // With no coordinates, the page shown stays as it is.
    if (CoordRows() == 0)
        return;
    RefreshCoordinates();
    ShowPage(TMainPage::CAD);
}

// Enables the memo and loads the file; the page's Save and Import wait for the user's next edit. A
// file that cannot be shown leaves the memo empty and read-only, and the user is told why.
void TfrmMiravo::ShowFileIn(TMemoPage* page, const QString& fileName)
{
    // ShowFile fills reason only when the file cannot be read.
    QString reason;
    switch (page->ShowFile(fileName, reason)) {
    case TMemoPage::TLoad::Shown: break;
    case TMemoPage::TLoad::Unreadable: NotifyError(Text(kFileNotShown).arg(fileName, reason)); break;
    case TMemoPage::TLoad::TooLarge:
        // The limit is given in MiB by integer division: a limit of 5,242,880 bytes is shown as 5.
        NotifyError(Text(kFileTooLargeToShow).arg(fileName, QString::number(TMemoPage::kMaxFileSize / (1024 * 1024))));
        break;
    }
    (page == tabPregeo ? mPregeoEdited : mFileEdited) = false;
    SetSubTitle(ActivePage());  // the title names the file shown
    UpdateCommandStates();
}

// The memo is saved back to the file it shows; without one there is nothing to save. False when the
// save failed (the user was told why).
bool TfrmMiravo::SaveMemo(TMemoPage* page, QAction* save)
{
    QString error;
    // A page that shows no file counts as saved, so nothing is written and the caller goes on.
    const bool saved = page->ShownFile().isEmpty() || page->SaveFile(error);
    if (!saved)
        NotifyInformation(error);
    (page == tabPregeo ? mPregeoEdited : mFileEdited) = false;
    // The action is disabled at once, and UpdateCommandStates then applies the same result through
    // the save rule.
    save->setEnabled(false);
    UpdateCommandStates();
    return saved;
}

// The preview keeps the call running while the user works in it: the table commands stay disabled
// until it ends.
void TfrmMiravo::PrintActiveTable(bool preview)
{
    // mPrintingTable is true only while this call runs and gets its old value back on return; the
    // UpdateCommandStates that RunCommand calls afterwards enables the table commands again.
    const QScopedValueRollback printing(mPrintingTable, true);
    UpdateCommandStates();
    switch (ActivePage()) {
    case TMainPage::Coordinate: mDialogs.PrintTable(1, preview); break;
    // The field book passes 2 when its view's first tab is current and 3 for any other tab; the
    // coordinates page passes 1.
    case TMainPage::Libretto: mDialogs.PrintTable(fraTbLibretto1->ViewTabs()->currentIndex() == 0 ? 2 : 3, preview); break;
    default: break;
    }
}

void TfrmMiravo::OpenWebAddress(const QString& address)
{
    // When the opener returns false, the address is shown as an error.
    if (!mDialogs.OpenWebAddress(QUrl(address)))
        NotifyError(address);
}

// --- Commands --------------------------------------------------------------------------------------------

void TfrmMiravo::lbtHomeClick() { ShowPage(TMainPage::Home); }

// From the navigation bar the home page shows the job's panel even while both tables are empty.
void TfrmMiravo::nbiHomeClick()
{
    ShowPage(TMainPage::Home);
    ShowImportedFileOnHome();
}

void TfrmMiravo::nbiStepsClick() { ShowPage(TMainPage::Steps); }
void TfrmMiravo::nbiImportedFileClick() { ShowPage(TMainPage::ImportedFile); }
void TfrmMiravo::nbiMenuPregeoClick() { ShowPage(TMainPage::Pregeo); }
void TfrmMiravo::nbiCADClick() { ShowPage(TMainPage::CAD); }

void TfrmMiravo::nbiLibrettoClick()
{
    // The view is refreshed before it is shown; the codes command below does the same two steps
    // the other way round.
    RefreshFieldBook();
    ShowPage(TMainPage::Libretto);
}

void TfrmMiravo::nbiCoordinateClick()
{
    RefreshCoordinates();
    ShowPage(TMainPage::Coordinate);
}

void TfrmMiravo::nbiCodClick()
{
    ShowPage(TMainPage::Cod);
    RefreshCodes();
}

// A new job empties the field book and the coordinates, after asking when they hold data. The code
// table and both remembered file names stay.
void TfrmMiravo::nbiNewClick()
{
    // The question is asked only when a table holds data; answering no changes nothing.
    if (HasSurveyData() && !AskYesNo(Text(kNewCaption), Text(kNewQuestion)))
        return;
    ClearSurveyData();
    // The emptied tables count as saved, so a close right after this asks nothing.
    mSavedTables.MarkSaved();
    // Both memos are emptied, while mImportedFileName and mPregeoFileName keep their values.
    tabImportedFile->Clear();
    tabPregeo->Clear();
    RefreshDrawing();
    frameHome1->ResetHome();
    ShowPage(TMainPage::Home);
}

void TfrmMiravo::lbtConfigClick()
{
    // The recorder may have changed, so the transfer commands and the home page are refreshed
    // after the dialog.
    mDialogs.RecorderConfig(this);
    UpdateRecorderCommands();
    frameHome1->RefreshHome();
}

void TfrmMiravo::lbtDownloadClick() { DownloadFile(false); }
void TfrmMiravo::HomeDownloadClick() { DownloadFile(true); }

// The download reads the file into the tables itself; here the file is shown, the measures offered
// for computing, and the job shown. From the home page the page stays where the download left it.
void TfrmMiravo::DownloadFile(bool fromHome)
{
    // The snapshot is taken before the dialog, which can read into the tables and asks through
    // ConfirmReplacing.
    TSavedTables::TBeforeRead before = mSavedTables.BeforeRead();
    mImportedFileName = mDialogs.Download(this, [this, &before] { return ConfirmReplacing(before); });
    // Rows read after the last question count as read, not as changes made by the user.
    mSavedTables.AfterRead(before);
    // A cancelled download (an empty name) or a missing file leaves the pages as they are,
    // although mImportedFileName has already taken the returned value.
    if (mImportedFileName.isEmpty() || !QFileInfo::exists(mImportedFileName))
        return;
    ShowFileIn(tabImportedFile, mImportedFileName);
    // When the download gave measures, the field book page is shown and the user is offered the
    // computation.
    if (FieldBookRows() > 0) {
        ShowPage(TMainPage::Libretto);
        RefreshFieldBook();
        mDialogs.AskComputeSurvey();
    }
    // From the home page the coordinates are refreshed, but neither the drawing nor any other page
    // is shown.
    if (fromHome) {
        RefreshCoordinates();
        if (FieldBookRows() > 0 || CoordRows() > 0)
            ShowImportedFileOnHome();
        return;
    }
    ShowCoordinatesOnDrawing();
    ShowImportedFileOnHome();
}

void TfrmMiravo::lbtUploadClick() { mDialogs.Upload(this); }

void TfrmMiravo::lbtCalculationsClick()
{
    // After the computation, if there are coordinates, their page is shown and refreshed and then
    // the drawing page replaces it, so the user ends on the drawing.
    mDialogs.Calculation(this);
    if (CoordRows() > 0) {
        ShowPage(TMainPage::Coordinate);
        RefreshCoordinates();
        ShowPage(TMainPage::CAD);
    }
    if (FieldBookRows() > 0 || CoordRows() > 0)
        ShowImportedFileOnHome();
}

// The file imported last is offered to the wizard as its starting file.
void TfrmMiravo::lbtImportClick() { ImportKind(kImportChoose, mImportedFileName); }

// The edited text is saved first and the file the page shows is imported, so that what the user sees
// is what gets imported (the file last imported may be another one, of points, that the page does not
// show). A text that could not be saved is not imported.
void TfrmMiravo::btnImpImportedFileClick()
{
    // The name is taken before saving, so the import is of the file the page shows.
    const QString shown = tabImportedFile->ShownFile();
    if (SaveMemo(tabImportedFile, Action(C::SaveDownloaded)))
        ImportKind(kImportDownloaded, shown);
}

// The remembered file name changes only when an import succeeds.
void TfrmMiravo::ImportKind(int kind, const QString& offeredFile)
{
    // Stays -1 unless the wizard sets the kind of file it imported; fileName may be replaced by
    // the file the user chose.
    int resultKind = -1;
    QString fileName = offeredFile;
    TSavedTables::TBeforeRead before = mSavedTables.BeforeRead();
    const bool imported =
        mDialogs.Import(this, kind, resultKind, fileName, [this, &before] { return ConfirmReplacing(before); });
    mSavedTables.AfterRead(before);
    if (!imported)
        return;
    mImportedFileName = fileName;
    // An instrument file is shown in its page; it also offers the computation when it gave
    // measures and reloads the codes when any exist. It then ends on the drawing.
    if (resultKind == kImportedInstrumentFile) {
        ShowFileIn(tabImportedFile, mImportedFileName);
        if (FieldBookRows() > 0) {
            ShowPage(TMainPage::Libretto);
            RefreshFieldBook();
            mDialogs.AskComputeSurvey();
        }
        if (CodeRows() > 0)
            RefreshCodes();
        ShowCoordinatesOnDrawing();
    } else if (resultKind == kImportedDxfPoints || resultKind == kImportedAsciiPoints) {
        ShowCoordinatesOnDrawing();
    }
    ShowImportedFileOnHome();
}

void TfrmMiravo::lbtExportClick() { ExportKind(kExportAll, this); }
void TfrmMiravo::btnExpPregeoClick() { ExportKind(kExportPregeoOnly, this); }
void TfrmMiravo::DxfTileClick() { ExportKind(kExportDxfOnly, this); }

// Only a Pregeo measurement file becomes the Pregeo file of the window. The wizard shows over `over`.
void TfrmMiravo::ExportKind(int kind, QWidget* over)
{
    const TExportResult result = mDialogs.Export(over, kind, mExportMemory);
    switch (result.Kind) {
    // The Pregeo and AsciiFieldBook results put the field book in a file; the other three put the
    // coordinates in one. Marking them saved is what lets the ConfirmLosingChanges loop end.
    case TExportResultKind::Pregeo:
    case TExportResultKind::AsciiFieldBook: mSavedTables.MarkSaved(TSurveyTable::FieldBook); break;
    case TExportResultKind::InstrumentFile:
    case TExportResultKind::Dxf:
    case TExportResultKind::AsciiCoordinates: mSavedTables.MarkSaved(TSurveyTable::Coord); break;
    case TExportResultKind::Nothing: break;
    }
    if (result.Kind != TExportResultKind::Pregeo)
        return;
    // This is the only place where mPregeoFileName is set.
    mPregeoFileName = result.FileName;
    ShowFileIn(tabPregeo, mPregeoFileName);
    ShowPage(TMainPage::Pregeo);
}

// When Pregeo is not where the preferences say, the user is told where it was looked for; when it is
// there but cannot be started, the user is told too.
void TfrmMiravo::nbiPregeoClick()
{
    // The path is stored in the code page and converted here; the launcher settings are read from
    // the preferences' own file.
    const TProgPref& preferences = *App().ProgPref;
    const QString pregeoPath = FromCodePage(preferences.PregeoPath.View());
    const TPregeoLauncherSettings settings = ReadPregeoLauncherSettings(preferences.FileName());
    const TPregeoLookup lookup = ResolvePregeoLaunch(pregeoPath, settings);
    // No program was found. An empty candidate list means the folder was never set; otherwise the
    // places looked at are listed, joined by commas.
    if (lookup.PregeoFile.isEmpty()) {
        const QStringList lookedAt = PregeoProgramCandidates(pregeoPath, settings.WinePrefix);
        NotifyError(lookedAt.isEmpty() ? Text(kPregeoFolderNotSet)
                                       : Text(kPregeoNotFound).arg(lookedAt.join(QStringLiteral(", "))));
        return;
    }
    // Launch can be empty even when a program was found; in that case, or when starting fails, the
    // user is told it did not start.
    if (lookup.Launch && mDialogs.StartPregeo(*lookup.Launch)) {
        // Pending events are processed right after a successful start.
        QCoreApplication::processEvents();
        return;
    }
    NotifyError(Text(kPregeoNotStarted));
}

void TfrmMiravo::lbtPreferenceClick()
{
    // A dialog that returns false leaves the views as they are; otherwise only the view of the
    // page shown is redrawn.
    if (!mDialogs.Preferences(this))
        return;
    switch (ActivePage()) {
    case TMainPage::CAD: RefreshDrawing(); break;
    case TMainPage::Libretto: RefreshFieldBook(); break;
    case TMainPage::Coordinate: RefreshCoordinates(); break;
    default: break;
    }
}

void TfrmMiravo::lbtSettingsPrintClick() { mDialogs.PrinterSetup(this); }
void TfrmMiravo::bbtPreviewClick() { PrintActiveTable(true); }
void TfrmMiravo::bbtPrintClick() { PrintActiveTable(false); }
// The help topic follows the page being shown.
void TfrmMiravo::lbtHelpOnLineClick() { ShowHelpTopic(this, HelpTopicOf(ActivePage())); }
void TfrmMiravo::mnuHelpAboutClick() { mDialogs.About(this); }
void TfrmMiravo::mnuKorvainComClick() { OpenWebAddress(QLatin1String(kMakerSite)); }
void TfrmMiravo::mnuKorvainItaliaitClick() { OpenWebAddress(QLatin1String(kMakerNationalSite)); }
void TfrmMiravo::mnuKorvainNetClick() { OpenWebAddress(QLatin1String(kMakerSecondSite)); }
void TfrmMiravo::mnuKalvixComClick() { OpenWebAddress(QLatin1String(kFirmSite)); }
// close() goes through closeEvent, so the question about unsaved changes is asked as for any other
// close.
void TfrmMiravo::FileExitItemClick() { close(); }

void TfrmMiravo::btnSaveFileClick()
{
    // A failed save is reported by SaveMemo; the result is not needed here.
    SaveMemo(tabImportedFile, Action(C::SaveDownloaded));
}

void TfrmMiravo::btnSaveFilePregeoClick()
{
    SaveMemo(tabPregeo, Action(C::SavePregeo));
}

}  // namespace pelmora
