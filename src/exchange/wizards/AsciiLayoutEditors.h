#pragma once

// The two editors the ASCII pages of the import and export wizards share: which fields a line holds
// (in their order), and how they are separated (a delimiter or columns of fixed width). Captions are
// the "#NNNN-text" captions of the wizard they stand in, translated with it.

#include "exchange/AsciiImport.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace pelmora {

class TzrPanel;

struct TAsciiFieldChooserCaptions
{
    const char* Available;  // the list of fields offered
    const char* Chosen;     // the list of fields in the file, in order
};

// Two lists and the buttons that move fields between them; a field is chosen at most once.
class TAsciiFieldChooser final : public QWidget
{
    Q_OBJECT

public:
    TAsciiFieldChooser(const TAsciiFieldChooserCaptions& captions, QWidget* parent = nullptr);

    // Offers fields 0 to fieldCount - 1 under the captions given; none is chosen.
    void Reset(int fieldCount, const std::function<QString(int field)>& captionOf);
    std::vector<int> Fields() const;

signals:
    void Changed();

private:
    void AddField();
    void AddAllFields();
    void RemoveAllFields();
    void RemoveField();
    void AddChosen(int field);

    QListWidget* lbSource = nullptr;
    QListWidget* lbDest = nullptr;
    std::function<QString(int)> mCaptionOf;
    int mFieldCount = 0;
};

struct TAsciiSeparatorCaptions
{
    const char* Delimited;
    const char* DelimiterPanel;
    std::array<const char*, 5> Delimiters;  // tabulator, blank, semicolon, comma, other
    const char* FixedWidths;
    const char* WidthsPanel;
    const char* Column;
    const char* Width;
};

class TAsciiSeparatorEditor final : public QWidget
{
    Q_OBJECT

public:
    TAsciiSeparatorEditor(const TAsciiSeparatorCaptions& captions, QWidget* parent = nullptr);

    // Delimited by tabulators, no other character.
    void Reset();
    // With `columns` chosen fields: every column 5 characters wide.
    void SetColumnCount(int columns);
    // False while "other" is chosen without its character.
    bool Complete() const;
    // The separation; the layout's fields are the caller's.
    TAsciiLayout Layout() const;

signals:
    void Changed();

private:
    void ShowColumnWidth();
    void StoreColumnWidth();
    void UpdatePanels();

    QRadioButton* rbDelim = nullptr;
    TzrPanel* gbDelim = nullptr;
    QRadioButton* rbTabCH = nullptr;
    QRadioButton* rbOtherCH = nullptr;
    QLineEdit* edtChar = nullptr;
    QRadioButton* rbFixLarg = nullptr;
    TzrPanel* gbFixLarg = nullptr;
    QSpinBox* edtCol = nullptr;
    QSpinBox* edtColWidth = nullptr;
    std::vector<int> mWidths;
};

}  // namespace pelmora
