#pragma once

// The two ASCII pages of the import wizard: the file and the fields its lines hold (in their order),
// then how the fields are separated (a delimiter or columns of fixed width).

#include "transfer/AsciiImport.h"

#include <QStackedWidget>

#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace pelmora {

class TzrPanel;

class TImportAsciiPages final : public QStackedWidget
{
    Q_OBJECT

public:
    enum TSubPage : int { kFieldsPage = 0, kSeparatorPage = 1 };

    explicit TImportAsciiPages(QWidget* parent = nullptr);

    // Fresh choices: all six fields offered, none chosen, delimited by tabulators, the fields page.
    void Reset(const QString& fileName);
    // From the fields page on to the separator page: every column 5 characters wide.
    void EnterSeparatorPage();
    void ShowFieldsPage() { setCurrentIndex(kFieldsPage); }

    bool CanGoNext() const;
    QString FileName() const;
    TAsciiLayout Layout() const;
    bool AddToPrevious() const;

signals:
    void Changed();

private:
    QWidget* BuildFieldsPage();
    QWidget* BuildSeparatorPage();
    void AddField();
    void AddAllFields();
    void RemoveAllFields();
    void RemoveField();
    void ChooseFile();
    void ShowColumnWidth();
    void StoreColumnWidth();
    void UpdateSeparatorPanels();
    bool IsChosen(const QString& caption) const;
    void AddChosen(int field);

    QWidget* tabSetField = nullptr;
    QWidget* tabSetDelim = nullptr;
    QLineEdit* edtFileNameASCII = nullptr;
    QToolButton* btnFileNameASCII = nullptr;
    QListWidget* lbSource = nullptr;
    QListWidget* lbDest = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnRemoveAll = nullptr;
    QPushButton* btnRemove = nullptr;
    QRadioButton* rbDelim = nullptr;
    TzrPanel* gbDelim = nullptr;
    QRadioButton* rbTabCH = nullptr;
    QRadioButton* rbSpaceCH = nullptr;
    QRadioButton* rbPntVirgCH = nullptr;
    QRadioButton* rbVirgolaCH = nullptr;
    QRadioButton* rbOtherCH = nullptr;
    QLineEdit* edtChar = nullptr;
    QRadioButton* rbFixLarg = nullptr;
    TzrPanel* gbFixLarg = nullptr;
    QSpinBox* edtCol = nullptr;
    QSpinBox* edtColWidth = nullptr;
    QCheckBox* cbAddMisASCII = nullptr;

    std::vector<int> mWidths;
};

}  // namespace pelmora
