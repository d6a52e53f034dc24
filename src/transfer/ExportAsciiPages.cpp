/*
 * Builds the two pages of the ASCII export. The fields page fills an ordered list of chosen fields
 * from the fields the source offers, either field-book fields or point fields. Each list item
 * stores its field index under kFieldRole, and Fields reads those indices back in order. The
 * separator page chooses between delimited and fixed-width output and keeps one width per column
 * in mWidths. SetColumnCount sizes mWidths, so widths edited before it is called are dropped. Both
 * pages emit Changed after every edit so the wizard can recheck whether Next is allowed.
 */
#include "transfer/ExportAsciiPages.h"

#include "model/AppContext.h"
#include "model/ProgPref.h"
#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "transfer/ExportFileField.h"
#include "transfer/ExportFileTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {
namespace {

// The delimiter buttons, in the order they are shown; "other" takes the character typed beside it.
struct TDelimiterRow
{
    // Object name that findChild looks up in the separator page constructor.
    const char* Name;
    const char* Caption;
    // Zero marks "other", whose character Layout takes from edtChar instead.
    char Delimiter;
};

// The table order sets the grid rows, and edtChar goes beside the last row, so "other" has to stay
// last.
constexpr TDelimiterRow kDelimiters[] = {
    {"rbTabCH", "#0028-Tabulatore", '\t'},
    {"rbSpaceCH", "#0029-Spazio", ' '},
    {"rbPntVirgCH", "#0030-Punto e virgola", ';'},
    {"rbVirgolaCH", "#0032-Virgola", ','},
    {"rbOtherCH", "#0031-Altro:", 0},
};

// Items keep their field index here, so chosen fields are identified by index and not by caption.
constexpr int kFieldRole = Qt::UserRole;

// Sets the object name and returns the widget, so creation, naming and assignment fit in one
// expression.
template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* ListButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = Named(new QPushButton(QLatin1String(text), parent), name);
    // Each arrow button is as wide as twice the height of its size hint.
    button->setFixedWidth(button->sizeHint().height() * 2);
    return button;
}

// Converts the axis letter from the code page and appends it to the coordinate caption; for
// example, 'E' gives the coordinate text followed by " E".
QString AxisCaption(char letter)
{
    return ExportFileText(kTextPointCoordinate) + QLatin1Char(' ') + FromCodePage({&letter, 1});
}

}  // namespace

// The source decides the captions and the field count; both lists stay empty until Reset.
TExportAsciiFieldsPage::TExportAsciiFieldsPage(TAsciiExportSource source, QWidget* parent)
    : QWidget(parent), mSource(source)
{
    setObjectName(QStringLiteral("tabSetField"));
    mFile = new TExportFileField("edtFileNameASCII", "btnFileNameASCII", ExportFileText(kTextAsciiExtension),
                                 ExportFileText(kTextAsciiFilter), false, this);
    lbSource = Named(new QListWidget(this), "lbSource");
    lbDest = Named(new QListWidget(this), "lbDest");
    QPushButton* btnAdd = ListButton(this, "btnAdd", ">");
    QPushButton* btnAddAll = ListButton(this, "btnAddAll", ">>");
    QPushButton* btnRemoveAll = ListButton(this, "btnRemoveAll", "<<");
    QPushButton* btnRemove = ListButton(this, "btnRemove", "<");

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {btnAdd, btnAddAll, btnRemoveAll, btnRemove})
        moves->addWidget(button);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("#0024-File ASCII:"), this), 0, 0, 1, 3);
    grid->addWidget(mFile, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("#0025-Campi disponibili"), this), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("#0026-Campi nel file, in ordine"), this), 2, 2);
    grid->addWidget(lbSource, 3, 0);
    grid->addLayout(moves, 3, 1);
    grid->addWidget(lbDest, 3, 2);

    connect(mFile, &TExportFileField::Changed, this, &TExportAsciiFieldsPage::Changed);
    connect(btnAdd, &QPushButton::clicked, this, &TExportAsciiFieldsPage::AddField);
    connect(btnAddAll, &QPushButton::clicked, this, &TExportAsciiFieldsPage::AddAllFields);
    connect(btnRemoveAll, &QPushButton::clicked, this, &TExportAsciiFieldsPage::RemoveAllFields);
    connect(btnRemove, &QPushButton::clicked, this, &TExportAsciiFieldsPage::RemoveField);
    // A double click does what the arrow buttons do: it adds from the left list or removes from
    // the right one.
    connect(lbSource, &QListWidget::itemDoubleClicked, this, &TExportAsciiFieldsPage::AddField);
    connect(lbDest, &QListWidget::itemDoubleClicked, this, &TExportAsciiFieldsPage::RemoveField);
}

QString TExportAsciiFieldsPage::FieldCaption(int field) const
{
    // Field-book captions are consecutive texts, so field 2 reads kTextFirstFieldBookField + 2.
    if (mSource == TAsciiExportSource::FieldBook)
        return ExportFileText(kTextFirstFieldBookField + field);
    const TProgPref* pref = App().ProgPref;
    switch (field) {
    case kAsciiPointName: return ExportFileText(kTextPointName);
    case kAsciiCode: return ExportFileText(kTextPointCode);
    // The axis letters come from the program preferences, with E and N used when there are none;
    // an unknown field gets an empty caption.
    case kAsciiEasting: return AxisCaption(pref ? pref->SymbAsc : 'E');
    case kAsciiNorthing: return AxisCaption(pref ? pref->SymbOrd : 'N');
    case kAsciiHeight: return ExportFileText(kTextPointHeight);
    case kAsciiDescription: return ExportFileText(kTextPointDescription);
    default: return {};
    }
}

// Refills the available list with every field of the source, selects the first one and empties the
// chosen list. Emitting Changed makes the wizard reject Next until a field is chosen again.
void TExportAsciiFieldsPage::Reset(const QString& fileName)
{
    mFile->SetFileName(fileName);
    lbSource->clear();
    for (int field = 0; field < AsciiExportFieldCount(mSource); ++field) {
        auto* item = new QListWidgetItem(FieldCaption(field), lbSource);
        item->setData(kFieldRole, field);
    }
    lbSource->setCurrentRow(0);
    lbDest->clear();
    emit Changed();
}

bool TExportAsciiFieldsPage::Complete() const
{
    // Needs both a usable file name and at least one chosen field.
    return mFile->Complete() && lbDest->count() > 0;
}

QString TExportAsciiFieldsPage::FileName() const
{
    return mFile->FileName();
}

// The order of the chosen list is the order of the fields in each written line.
std::vector<int> TExportAsciiFieldsPage::Fields() const
{
    std::vector<int> fields;
    for (int row = 0; row < lbDest->count(); ++row)
        fields.push_back(lbDest->item(row)->data(kFieldRole).toInt());
    return fields;
}

// Does no duplicate check of its own; AddField checks first, and AddAllFields empties the list
// first.
void TExportAsciiFieldsPage::AddChosen(int field)
{
    auto* item = new QListWidgetItem(FieldCaption(field), lbDest);
    item->setData(kFieldRole, field);
}

// A field is written at most once in a line.
void TExportAsciiFieldsPage::AddField()
{
    const QListWidgetItem* source = lbSource->currentItem();
    if (!source)
        return;
    const std::vector<int> chosen = Fields();
    const int field = source->data(kFieldRole).toInt();
    // A field already chosen is matched by its index and is not added a second time.
    if (std::find(chosen.begin(), chosen.end(), field) == chosen.end())
        AddChosen(field);
    // Moving the selection to the next row lets repeated clicks add the fields one after another;
    // on the last row the selection stays.
    if (lbSource->currentRow() + 1 < lbSource->count())
        lbSource->setCurrentRow(lbSource->currentRow() + 1);
    emit Changed();
}

void TExportAsciiFieldsPage::AddAllFields()
{
    // Emptying the list first leaves every field exactly once, in source order.
    lbDest->clear();
    for (int field = 0; field < AsciiExportFieldCount(mSource); ++field)
        AddChosen(field);
    emit Changed();
}

void TExportAsciiFieldsPage::RemoveAllFields()
{
    lbDest->clear();
    emit Changed();
}

void TExportAsciiFieldsPage::RemoveField()
{
    const int row = lbDest->currentRow();
    // With no current row there is nothing to remove.
    if (row < 0)
        return;
    delete lbDest->takeItem(row);
    // The selection moves to the row above the removed one, or to row 0; for example, removing row
    // 0 of three selects the new row 0.
    if (lbDest->count() > 0)
        lbDest->setCurrentRow(std::max(row - 1, 0));
    emit Changed();
}

TExportAsciiSeparatorPage::TExportAsciiSeparatorPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabSetDelim"));
    rbDelim = Named(new QRadioButton(QStringLiteral("#0027-Campi separati da un delimitatore"), this), "rbDelim");
    gbDelim = Named(new TzrPanel(QStringLiteral("#0033-Delimitatore"), this), "gbDelim");
    auto* delimiters = new QGridLayout(gbDelim);
    int row = 0;
    for (const TDelimiterRow& entry : kDelimiters) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(entry.Caption), gbDelim), entry.Name);
        // The delimiter character is stored as an int property, and Layout reads it back from
        // whichever button is checked.
        button->setProperty("delimiter", int(entry.Delimiter));
        delimiters->addWidget(button, row++, 0);
        connect(button, &QRadioButton::toggled, this, &TExportAsciiSeparatorPage::UpdatePanels);
    }
    // These lookups rely on the names in kDelimiters.
    rbTabCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbTabCH"));
    rbOtherCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbOtherCH"));
    edtChar = Named(new QLineEdit(gbDelim), "edtChar");
    // The edit takes one character and is as wide as four 'W's.
    edtChar->setMaxLength(1);
    edtChar->setFixedWidth(edtChar->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 4);
    // row - 1 is the last delimiter row, which is the "other" button.
    delimiters->addWidget(edtChar, row - 1, 1, Qt::AlignLeft);
    delimiters->setColumnStretch(1, 1);

    rbFixLarg = Named(new QRadioButton(QStringLiteral("#0034-Campi in colonne di larghezza fissa"), this), "rbFixLarg");
    gbFixLarg = Named(new TzrPanel(QStringLiteral("#0035-Larghezza dei campi"), this), "gbFixLarg");
    edtCol = Named(new QSpinBox(gbFixLarg), "edtCol");
    // Stays at a single column until SetColumnCount widens the range.
    edtCol->setRange(1, 1);
    edtColWidth = Named(new QSpinBox(gbFixLarg), "edtColWidth");
    edtColWidth->setRange(0, kLongestColumnWidth);
    // A typed width outside 0 to kLongestColumnWidth is pulled back to the nearest limit.
    edtColWidth->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* widths = new QGridLayout(gbFixLarg);
    widths->addWidget(new QLabel(QStringLiteral("#0036-Colonna:"), gbFixLarg), 0, 0);
    widths->addWidget(edtCol, 0, 1);
    widths->addWidget(new QLabel(QStringLiteral("#0037-Larghezza:"), gbFixLarg), 1, 0);
    widths->addWidget(edtColWidth, 1, 1);
    widths->setColumnStretch(2, 1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(rbDelim, 0, 0);
    layout->addWidget(rbFixLarg, 0, 1);
    layout->addWidget(gbDelim, 1, 0);
    layout->addWidget(gbFixLarg, 1, 1, Qt::AlignTop);
    layout->setRowStretch(2, 1);

    connect(rbDelim, &QRadioButton::toggled, this, &TExportAsciiSeparatorPage::UpdatePanels);
    connect(rbFixLarg, &QRadioButton::toggled, this, &TExportAsciiSeparatorPage::UpdatePanels);
    connect(edtChar, &QLineEdit::textChanged, this, &TExportAsciiSeparatorPage::Changed);
    // Choosing a column shows its width, and editing the width stores it for the column shown.
    connect(edtCol, &QSpinBox::valueChanged, this, &TExportAsciiSeparatorPage::ShowColumnWidth);
    connect(edtColWidth, &QSpinBox::valueChanged, this, &TExportAsciiSeparatorPage::StoreColumnWidth);
}

// Restores delimited output with a tab and an empty "other" character; the column widths are left
// as they are.
void TExportAsciiSeparatorPage::Reset()
{
    rbDelim->setChecked(true);
    rbTabCH->setChecked(true);
    edtChar->clear();
    UpdatePanels();
}

void TExportAsciiSeparatorPage::SetColumnCount(int columns)
{
    // A negative count gives no columns, and every column starts at kDefaultColumnWidth.
    mWidths.assign(static_cast<std::size_t>(std::max(columns, 0)), kDefaultColumnWidth);
    // The spin range never drops below 1, even with zero columns.
    edtCol->setRange(1, std::max(1, columns));
    ShowColumnWidth();
}

void TExportAsciiSeparatorPage::ShowColumnWidth()
{
    // The spin box counts from 1, so column 3 is mWidths[2].
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    // Blocking signals keeps this display update from running StoreColumnWidth as if the user had
    // edited the width.
    const QSignalBlocker blocker(edtColWidth);
    // A column with no stored width, as before SetColumnCount, shows the default.
    edtColWidth->setValue(column < mWidths.size() ? mWidths[column] : kDefaultColumnWidth);
}

void TExportAsciiSeparatorPage::StoreColumnWidth()
{
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    // An edit for a column outside mWidths is dropped.
    if (column < mWidths.size())
        mWidths[column] = edtColWidth->value();
}

void TExportAsciiSeparatorPage::UpdatePanels()
{
    // Each panel is enabled only while its mode is chosen, and the character edit only while
    // "other" is checked.
    gbDelim->setEnabled(rbDelim->isChecked());
    gbFixLarg->setEnabled(rbFixLarg->isChecked());
    edtChar->setEnabled(rbOtherCH->isChecked());
    emit Changed();
}

bool TExportAsciiSeparatorPage::Complete() const
{
    // The only incomplete state is delimited output with "other" checked and no character typed;
    // fixed-width output is always complete.
    return !(rbDelim->isChecked() && rbOtherCH->isChecked() && edtChar->text().isEmpty());
}

TAsciiLayout TExportAsciiSeparatorPage::Layout() const
{
    TAsciiLayout layout;
    layout.Delimited = rbDelim->isChecked();
    // The delimiter is read from the checked button even in fixed-width mode.
    for (const QRadioButton* button : gbDelim->findChildren<QRadioButton*>())
        if (button->isChecked())
            layout.Delimiter = static_cast<char>(button->property("delimiter").toInt());
    if (rbOtherCH->isChecked()) {
        // The typed character is converted to the code page and its first byte is used; an empty
        // conversion falls back to tab.
        const std::string typed = ToCodePage(edtChar->text());
        layout.Delimiter = typed.empty() ? '\t' : typed.front();
    }
    // The widths are copied in delimited mode as well.
    layout.Widths = mWidths;
    return layout;
}

}  // namespace pelmora
