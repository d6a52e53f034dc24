#pragma once

// The program's main window. It makes the four documents of the job when it is created (the
// coordinate table, the field book, the code table and the display preferences) and frees them, in the
// same order, when it is destroyed. It shows the views of the job on eight pages that change only by
// command, and carries the navigation bar, the menus, the tool bar and the command panel from which
// every command starts: each command is one QAction, whichever control runs it. After each command
// the window tells the views it touched to refresh. Closing it ends the message loop, after asking when
// the field book or the coordinates hold changes that are in no file (as a download or an import that
// would replace them asks too); the window object itself lives on until the end of the run, after the
// settings have been saved.

#include "exchange/wizards/ExportRoad.h"
#include "model/SavedTables.h"
#include "shell/MainFormDialogs.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;

namespace pelmora {

class TCommandPage;
class TCommandPanel;
class TMemoPage;
class TNavigationBar;
class TfraCad;
class TframeHome;
class TfraTbCodici;
class TfraTbCoord;
class TfraTbLibretto;
struct TLosingChangesTexts;

// The pages, in the order of the page stack.
enum class TMainPage { Home, ImportedFile, Libretto, CAD, Coordinate, Pregeo, Cod, Steps, Count };

enum class TMainCommand {
    Home, HomeProject, Steps, ImportedFile, FieldBook, Coordinates, Drawing, PregeoFile, Codes,
    New, RecorderConfig, Download, DownloadHome, Upload, Calculation,
    Import, ImportDownloaded, Export, ExportPregeo, ExportDxf, StartPregeo,
    Preferences, PrinterSetup, Preview, Print, Help, About,
    MakerSite, MakerNationalSite, MakerSecondSite, FirmSite,
    Exit, SaveDownloaded, SavePregeo,
    Count
};

// The navigation bar's groups, in order.
enum class TNavGroup { Menu, Internet, Libretto, Coord, Pregeo, Reports };

class TfrmMiravo final : public QMainWindow
{
    Q_OBJECT

public:
    // Controls from group 8506, menu and tool-bar items from 8507; the window's own texts are group 8508.
    static constexpr int Tag = 85068507;
    static constexpr int kTextGroup = 8508;

    explicit TfrmMiravo(QWidget* parent = nullptr, TMainFormDialogs dialogs = ProgramDialogs());
    ~TfrmMiravo() override;

    // Writes the code file and the preferences back; called once at the end of the run, just before
    // the window is destroyed.
    void SaveDocuments();

    QAction* Action(TMainCommand command) const { return mActions[static_cast<std::size_t>(command)]; }
    TMainPage ActivePage() const;
    QString SubTitle() const;
    QString ImportedFileName() const { return mImportedFileName; }
    QString PregeoFileName() const { return mPregeoFileName; }
    const TExportMemory& ExportMemory() const { return mExportMemory; }
    TframeHome* HomeFrame() const { return frameHome1; }
    TCommandPanel* CommandPanel() const;
    TNavigationBar* NavigationBar() const { return nbMain; }
    TfraCad* DrawingFrame() const { return mCad; }
    TfraTbLibretto* FieldBookFrame() const { return fraTbLibretto1; }
    TfraTbCoord* CoordinatesFrame() const { return fraTbCoord1; }
    QPlainTextEdit* FileMemo() const;
    QPlainTextEdit* PregeoMemo() const;
    QWidget* PageWidget(TMainPage page) const;

    // The help topic of a page.
    static QString HelpTopicOf(TMainPage page);

    // The status bar's text: the long part of a hint ("short|long"), or the whole hint.
    void DisplayHint(const QString& hint);

signals:
    void Closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct TCommandRow;
    static const TCommandRow kCommandRows[];

    void MakeDocuments();
    void BuildActions();
    void BuildPages();
    void BuildMenus();
    void BuildToolBar();
    void BuildNavigationBar();
    void TranslateForm();
    void RunCommand(const TCommandRow& row);

    void ShowPage(TMainPage page);
    void ShowNbiSelected(TMainPage page);
    void SetSubTitle(TMainPage page);
    void UpdateRecorderCommands();
    void UpdateCommandStates();
    void PrintActiveTable(bool preview);
    void OpenWebAddress(const QString& address);
    void ShowFileIn(TMemoPage* page, const QString& fileName);
    bool SaveMemo(TMemoPage* page, QAction* save);
    void ShowImportedFileOnHome();
    void ShowCoordinatesOnDrawing();
    void DownloadFile(bool fromHome);
    void ImportKind(int kind, const QString& offeredFile);
    void ExportKind(int kind, QWidget* over);
    QString Text(int entry) const;
    bool ConfirmLosingChanges(QWidget* over, const TLosingChangesTexts& texts);
    bool ConfirmClosing();
    bool ConfirmReplacing(TSavedTables::TBeforeRead& before);
    TClosingQuestion LosingChangesQuestion(const TLosingChangesTexts& texts) const;

    // Refreshes of the views.
    void RefreshFieldBook();
    void RefreshCoordinates();
    void RefreshCodes();
    void RefreshDrawing();

    // Command handlers.
    void lbtHomeClick();
    void nbiHomeClick();
    void nbiStepsClick();
    void nbiImportedFileClick();
    void nbiLibrettoClick();
    void nbiCoordinateClick();
    void nbiCADClick();
    void nbiMenuPregeoClick();
    void nbiCodClick();
    void nbiNewClick();
    void lbtConfigClick();
    void lbtDownloadClick();
    void HomeDownloadClick();
    void lbtUploadClick();
    void lbtCalculationsClick();
    void lbtImportClick();
    void btnImpImportedFileClick();
    void lbtExportClick();
    void btnExpPregeoClick();
    void DxfTileClick();
    void nbiPregeoClick();
    void lbtPreferenceClick();
    void lbtSettingsPrintClick();
    void bbtPreviewClick();
    void bbtPrintClick();
    void lbtHelpOnLineClick();
    void mnuHelpAboutClick();
    void mnuKorvainComClick();
    void mnuKorvainItaliaitClick();
    void mnuKorvainNetClick();
    void mnuKalvixComClick();
    void FileExitItemClick();
    void btnSaveFileClick();
    void btnSaveFilePregeoClick();

    // Enabled rules.
    bool TransferAllowed() const;
    bool TablesFree() const;
    bool CanDownload() const;
    bool CanUpload() const;
    bool CanImport() const;
    bool CanImportDownloaded() const;
    bool CanSaveDownloaded() const;
    bool CanSavePregeo() const;
    bool CanPrintTable() const;
    bool HasPreferences() const;
    bool HasPrinterSetup() const;
    bool HasAbout() const;

    TMainFormDialogs mDialogs;
    std::vector<std::string> mTexts;  // group 8508; entry n is text n + 1
    QString mImportedFileName;
    QString mPregeoFileName;
    TExportMemory mExportMemory;
    TSavedTables mSavedTables;  // what of the tables is in a file
    bool mFileEdited = false;
    bool mPregeoEdited = false;
    bool mPrintingTable = false;  // a Print or Preview command is running

    std::array<QAction*, static_cast<std::size_t>(TMainCommand::Count)> mActions{};
    TNavigationBar* nbMain = nullptr;
    QStackedWidget* pcMain = nullptr;
    QLabel* lblSubTitle = nullptr;
    QWidget* pnlSubTitle = nullptr;
    TframeHome* frameHome1 = nullptr;
    TMemoPage* tabImportedFile = nullptr;
    TMemoPage* tabPregeo = nullptr;
    TfraTbLibretto* fraTbLibretto1 = nullptr;
    TfraTbCoord* fraTbCoord1 = nullptr;
    TfraTbCodici* fraTbCodici1 = nullptr;
    QWidget* tabCAD = nullptr;
    TfraCad* mCad = nullptr;
    TCommandPage* tabSteps = nullptr;
};

}  // namespace pelmora
