#pragma once

// The import wizard: a home page offers the kinds of file the caller allows (an instrument file in
// the configured data format, an ASCII coordinate file, a DXF file), and each kind has its page
// (two for ASCII) that reads the file into the tables. The main form receives the kind of file read
// and its name.

#include "exchange/RecorderImport.h"
#include "model/RecorderRec.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace pelmora {

class TImportAsciiPages;

// The choices the caller offers, as bits of the `kind` argument.
enum TImportChoice : int {
    kImportInstrumentFile = 1,
    kImportDxf = 2,
    kImportAscii = 4,
};

// The kind of file read, as the main form receives it.
enum TImportResult : int { kImportResultInstrumentFile = 0, kImportResultDxf = 1, kImportResultAscii = 2 };

class TfrmImport final : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Tag = 8504;
    enum TPage : int { kHomePage = 0, kInstrumentPage = 1, kAsciiPage = 2, kDxfPage = 3 };

    explicit TfrmImport(QWidget* parent = nullptr);

    // Offers the choices of `kind`; with exactly one usable choice its page is entered at once, and
    // the instrument-file page then starts with `importedFileName` (the file last downloaded or imported).
    void SetForm(int kind, const QString& importedFileName = {});
    // Asked before a read replaces the rows of the tables; none: they are replaced without a question.
    void SetConfirmReplace(TConfirmReplace confirm) { mConfirmReplace = std::move(confirm); }

    int Page() const;
    int ResultKind() const { return mResultKind; }
    QString ResultFileName() const { return mResultFileName; }

private:
    void BuildControls();
    QWidget* BuildInstrumentPage();
    QWidget* BuildDxfPage();
    void AddChoice(int page, int captionText, bool enabled);
    QRadioButton* CheckedChoice() const;
    void ShowPage(int page);
    void UpdateButtons();
    void btnNextClick();
    void btnPrevClick();
    void btnHelpClick();
    void ImportInstrument();
    void ImportAscii();
    void ImportDxf();
    void Finished(int kind, const QString& fileName);
    bool MayReplaceTables() const;
    void ChooseInstrumentFile();
    void ChooseDxfFile();

    QLabel* lblTitle = nullptr;
    QLabel* lblDescription = nullptr;
    QStackedWidget* pcImport = nullptr;
    QWidget* pnlFormatType = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnPrev = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnExit = nullptr;

    QLineEdit* edtFormato = nullptr;
    QLineEdit* edtFileName = nullptr;
    QToolButton* btnFileName = nullptr;
    QCheckBox* cbAddMis = nullptr;
    QLineEdit* edtNMis = nullptr;
    QLineEdit* edtNCoord = nullptr;

    TImportAsciiPages* pcImpAscii = nullptr;

    QLineEdit* edtFileNameDXF = nullptr;
    QToolButton* btnFileNameDXF = nullptr;
    QCheckBox* cbPoint = nullptr;
    QCheckBox* cbBlock = nullptr;
    QSpinBox* edtStartNum = nullptr;

    std::vector<QRadioButton*> mChoices;
    QString mImportedFileName;
    TRecorderArray mRecorders{};
    QString mInstrumentFilter;
    int mResultKind = kImportResultInstrumentFile;
    QString mResultFileName;
    TConfirmReplace mConfirmReplace;
};

// Shows the wizard modally with the choices of `kind`. `fileName` comes in as the file last downloaded
// or imported; true when a file was read: then `resultKind` and `fileName` say which. `resultKind` is
// 0 otherwise. `confirmReplace` is asked before a read replaces the rows of the tables.
bool ExecuteImport(QWidget* parent, int kind, int& resultKind, QString& fileName,
                   const TConfirmReplace& confirmReplace = {});

}  // namespace pelmora
