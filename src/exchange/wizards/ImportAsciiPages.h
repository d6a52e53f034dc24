#pragma once

// The two ASCII pages of the import wizard: the file and the fields its lines hold (in their order),
// then how the fields are separated (a delimiter or columns of fixed width).

#include "exchange/AsciiImport.h"

#include <QStackedWidget>

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace pelmora {

class TAsciiFieldChooser;
class TAsciiSeparatorEditor;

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
    void ChooseFile();

    QLineEdit* edtFileNameASCII = nullptr;
    QToolButton* btnFileNameASCII = nullptr;
    TAsciiFieldChooser* mFields = nullptr;
    TAsciiSeparatorEditor* mSeparator = nullptr;
    QCheckBox* cbAddMisASCII = nullptr;
};

}  // namespace pelmora
