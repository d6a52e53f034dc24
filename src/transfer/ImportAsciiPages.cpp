/*
 * Stacks the two pages of the ASCII import. The fields page takes the file name and an ordered
 * list of chosen fields. The separator page chooses between a delimiter and fixed column widths,
 * and also holds the "add to previous coordinates" choice. Reset starts on the fields page, and
 * EnterSeparatorPage gives mWidths one default width per chosen field before showing the second
 * page. CanGoNext judges whichever page is shown, and Layout gathers the fields, the delimiter and
 * the widths into one TAsciiLayout.
 */
#include "transfer/ImportAsciiPages.h"

#include "model/ZrPanel.h"
#include "platform/CodePage.h"
#include "transfer/ImportMessages.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelmora {
namespace {

// The delimiter buttons, in the order they are shown; "other" takes the character typed beside it.
struct TDelimiterRow
{
    const char* Name;
    const char* Caption;
    char Delimiter;
};

constexpr TDelimiterRow kDelimiters[] = {
    {"rbTabCH", "#0015-Tabulatore", '\t'},
    {"rbSpaceCH", "#0016-Spazio", ' '},
    {"rbPntVirgCH", "#0017-Punto e virgola", ';'},
    {"rbVirgolaCH", "#0018-Virgola", ','},
    {"rbOtherCH", "#0019-Altro:", 0},
};

// Items keep their field index here, so Layout returns indices in the order of the chosen list.
constexpr int kFieldRole = Qt::UserRole;

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* ListButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = Named(new QPushButton(QLatin1String(text), parent), name);
    button->setFixedWidth(button->sizeHint().height() * 2);
    return button;
}

}  // namespace

// The pages are added in this order, so their stack indices have to match kFieldsPage and
// kSeparatorPage.
TImportAsciiPages::TImportAsciiPages(QWidget* parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pcImpAscii"));
    tabSetField = BuildFieldsPage();
    tabSetDelim = BuildSeparatorPage();
    addWidget(tabSetField);
    addWidget(tabSetDelim);
}

QWidget* TImportAsciiPages::BuildFieldsPage()
{
    auto* page = Named(new QWidget, "tabSetField");
    edtFileNameASCII = Named(new QLineEdit(page), "edtFileNameASCII");
    btnFileNameASCII = Named(new QToolButton(page), "btnFileNameASCII");
    btnFileNameASCII->setText(QStringLiteral("..."));
    lbSource = Named(new QListWidget(page), "lbSource");
    lbDest = Named(new QListWidget(page), "lbDest");
    btnAdd = ListButton(page, "btnAdd", ">");
    btnAddAll = ListButton(page, "btnAddAll", ">>");
    btnRemoveAll = ListButton(page, "btnRemoveAll", "<<");
    btnRemove = ListButton(page, "btnRemove", "<");

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {btnAdd, btnAddAll, btnRemoveAll, btnRemove})
        moves->addWidget(button);
    moves->addStretch();
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("#0011-File ASCII:"), page), 0, 0, 1, 3);
    auto* file = new QHBoxLayout;
    file->addWidget(edtFileNameASCII);
    file->addWidget(btnFileNameASCII);
    grid->addLayout(file, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("#0012-Campi disponibili"), page), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("#0013-Campi nel file, in ordine"), page), 2, 2);
    grid->addWidget(lbSource, 3, 0);
    grid->addLayout(moves, 3, 1);
    grid->addWidget(lbDest, 3, 2);

    // Editing the file name emits Changed, so the wizard rechecks whether the file exists.
    connect(edtFileNameASCII, &QLineEdit::textChanged, this, &TImportAsciiPages::Changed);
    connect(btnFileNameASCII, &QToolButton::clicked, this, &TImportAsciiPages::ChooseFile);
    connect(btnAdd, &QPushButton::clicked, this, &TImportAsciiPages::AddField);
    connect(btnAddAll, &QPushButton::clicked, this, &TImportAsciiPages::AddAllFields);
    connect(btnRemoveAll, &QPushButton::clicked, this, &TImportAsciiPages::RemoveAllFields);
    connect(btnRemove, &QPushButton::clicked, this, &TImportAsciiPages::RemoveField);
    connect(lbSource, &QListWidget::itemDoubleClicked, this, &TImportAsciiPages::AddField);
    connect(lbDest, &QListWidget::itemDoubleClicked, this, &TImportAsciiPages::RemoveField);
    return page;
}

QWidget* TImportAsciiPages::BuildSeparatorPage()
{
    auto* page = Named(new QWidget, "tabSetDelim");
    rbDelim = Named(new QRadioButton(QStringLiteral("#0014-Campi separati da un delimitatore"), page), "rbDelim");
    gbDelim = Named(new TzrPanel(QStringLiteral("#0020-Delimitatore"), page), "gbDelim");
    auto* delimiters = new QGridLayout(gbDelim);
    int row = 0;
    for (const TDelimiterRow& entry : kDelimiters) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(entry.Caption), gbDelim), entry.Name);
        button->setProperty("delimiter", int(entry.Delimiter));
        delimiters->addWidget(button, row++, 0);
        connect(button, &QRadioButton::toggled, this, &TImportAsciiPages::UpdateSeparatorPanels);
    }
    // These lookups rely on the object names in kDelimiters.
    rbTabCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbTabCH"));
    rbSpaceCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbSpaceCH"));
    rbPntVirgCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbPntVirgCH"));
    rbVirgolaCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbVirgolaCH"));
    rbOtherCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbOtherCH"));
    edtChar = Named(new QLineEdit(gbDelim), "edtChar");
    edtChar->setMaxLength(1);
    edtChar->setFixedWidth(edtChar->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 4);
    // row - 1 is the last delimiter row, so the character edit sits beside "other".
    delimiters->addWidget(edtChar, row - 1, 1, Qt::AlignLeft);
    delimiters->setColumnStretch(1, 1);

    rbFixLarg = Named(new QRadioButton(QStringLiteral("#0021-Campi in colonne di larghezza fissa"), page), "rbFixLarg");
    gbFixLarg = Named(new TzrPanel(QStringLiteral("#0022-Larghezza dei campi"), page), "gbFixLarg");
    edtCol = Named(new QSpinBox(gbFixLarg), "edtCol");
    edtCol->setRange(1, 1);
    edtColWidth = Named(new QSpinBox(gbFixLarg), "edtColWidth");
    // Widths run from 0 to kLongestColumnWidth, and out-of-range input is pulled to the nearest
    // limit.
    edtColWidth->setRange(0, kLongestColumnWidth);
    edtColWidth->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* widths = new QGridLayout(gbFixLarg);
    widths->addWidget(new QLabel(QStringLiteral("#0023-Colonna:"), gbFixLarg), 0, 0);
    widths->addWidget(edtCol, 0, 1);
    widths->addWidget(new QLabel(QStringLiteral("#0024-Larghezza:"), gbFixLarg), 1, 0);
    widths->addWidget(edtColWidth, 1, 1);
    widths->setColumnStretch(2, 1);

    // AddToPrevious reads this box, and Reset leaves it as it is.
    cbAddMisASCII = Named(new QCheckBox(QStringLiteral("#0028-Aggiungi alle coordinate precedenti."), page), "cbAddMisASCII");

    auto* layout = new QGridLayout(page);
    layout->addWidget(rbDelim, 0, 0);
    layout->addWidget(rbFixLarg, 0, 1);
    layout->addWidget(gbDelim, 1, 0);
    layout->addWidget(gbFixLarg, 1, 1, Qt::AlignTop);
    layout->addWidget(cbAddMisASCII, 2, 0, 1, 2);
    layout->setRowStretch(3, 1);

    connect(rbDelim, &QRadioButton::toggled, this, &TImportAsciiPages::UpdateSeparatorPanels);
    connect(rbFixLarg, &QRadioButton::toggled, this, &TImportAsciiPages::UpdateSeparatorPanels);
    connect(edtChar, &QLineEdit::textChanged, this, &TImportAsciiPages::Changed);
    connect(edtCol, &QSpinBox::valueChanged, this, &TImportAsciiPages::ShowColumnWidth);
    connect(edtColWidth, &QSpinBox::valueChanged, this, &TImportAsciiPages::StoreColumnWidth);
    return page;
}

// Returns both pages to their start state: all fields available, none chosen, tab-delimited, and
// the fields page shown.
void TImportAsciiPages::Reset(const QString& fileName)
{
    edtFileNameASCII->setText(fileName);
    lbSource->clear();
    for (int field = 0; field < kAsciiFieldCount; ++field) {
        auto* item = new QListWidgetItem(AsciiFieldCaption(field), lbSource);
        item->setData(kFieldRole, field);
    }
    lbSource->setCurrentRow(0);
    lbDest->clear();
    rbDelim->setChecked(true);
    rbTabCH->setChecked(true);
    edtChar->clear();
    // With no widths stored, width edits are dropped until EnterSeparatorPage sizes mWidths.
    mWidths.clear();
    setCurrentIndex(kFieldsPage);
    // Also emits Changed, so the wizard rechecks Next for the fields page.
    UpdateSeparatorPanels();
}

bool TImportAsciiPages::IsChosen(const QString& caption) const
{
    // A field counts as chosen when an item with exactly the same caption is already in the chosen
    // list.
    return !lbDest->findItems(caption, Qt::MatchExactly).isEmpty();
}

void TImportAsciiPages::AddChosen(int field)
{
    auto* item = new QListWidgetItem(AsciiFieldCaption(field), lbDest);
    item->setData(kFieldRole, field);
}

void TImportAsciiPages::AddField()
{
    const QListWidgetItem* source = lbSource->currentItem();
    if (!source)
        return;
    if (!IsChosen(source->text()))
        AddChosen(source->data(kFieldRole).toInt());
    // Moving the selection to the next row lets repeated clicks add the fields in order; on the
    // last row the selection stays.
    if (lbSource->currentRow() + 1 < lbSource->count())
        lbSource->setCurrentRow(lbSource->currentRow() + 1);
    emit Changed();
}

void TImportAsciiPages::AddAllFields()
{
    // Emptying the list first leaves each field exactly once, in field order.
    lbDest->clear();
    for (int field = 0; field < kAsciiFieldCount; ++field)
        AddChosen(field);
    emit Changed();
}

void TImportAsciiPages::RemoveAllFields()
{
    lbDest->clear();
    emit Changed();
}

void TImportAsciiPages::RemoveField()
{
    const int row = lbDest->currentRow();
    if (row < 0)
        return;
    delete lbDest->takeItem(row);
    // The selection moves to the row above the removed one, or to row 0 when the first row was
    // removed.
    if (lbDest->count() > 0)
        lbDest->setCurrentRow(std::max(row - 1, 0));
    emit Changed();
}

void TImportAsciiPages::ChooseFile()
{
    // The dialog opens in the folder of the current name.
    const QString chosen = QFileDialog::getOpenFileName(this, window()->windowTitle(), QFileInfo(FileName()).path(),
                                                        ImportText(kTextAsciiFilter));
    // Only an existing file replaces the name; a cancelled dialog returns an empty string and
    // changes nothing.
    if (!chosen.isEmpty() && QFileInfo(chosen).isFile())
        edtFileNameASCII->setText(chosen);
}

void TImportAsciiPages::EnterSeparatorPage()
{
    // The widths are rebuilt each time the page is entered, so widths typed earlier are lost after
    // going back to the fields page.
    mWidths.assign(static_cast<std::size_t>(lbDest->count()), kDefaultColumnWidth);
    // The column range is at least 1 even when no field is chosen.
    edtCol->setRange(1, std::max(1, lbDest->count()));
    ShowColumnWidth();
    setCurrentIndex(kSeparatorPage);
}

void TImportAsciiPages::ShowColumnWidth()
{
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    // Blocking signals keeps this display update from running StoreColumnWidth.
    const QSignalBlocker blocker(edtColWidth);
    edtColWidth->setValue(column < mWidths.size() ? mWidths[column] : kDefaultColumnWidth);
}

void TImportAsciiPages::StoreColumnWidth()
{
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    // An edit for a column outside mWidths is dropped.
    if (column < mWidths.size())
        mWidths[column] = edtColWidth->value();
}

void TImportAsciiPages::UpdateSeparatorPanels()
{
    gbDelim->setEnabled(rbDelim->isChecked());
    gbFixLarg->setEnabled(rbFixLarg->isChecked());
    edtChar->setEnabled(rbOtherCH->isChecked());
    emit Changed();
}

bool TImportAsciiPages::CanGoNext() const
{
    if (currentIndex() == kFieldsPage)
        return QFileInfo(FileName()).isFile() && lbDest->count() > 0;
    // On the separator page, only delimited mode with "other" checked and no character typed
    // blocks Next.
    return !(rbDelim->isChecked() && rbOtherCH->isChecked() && edtChar->text().isEmpty());
}

QString TImportAsciiPages::FileName() const
{
    return edtFileNameASCII->text().trimmed();
}

TAsciiLayout TImportAsciiPages::Layout() const
{
    TAsciiLayout layout;
    for (int row = 0; row < lbDest->count(); ++row)
        layout.Fields.push_back(lbDest->item(row)->data(kFieldRole).toInt());
    layout.Delimited = rbDelim->isChecked();
    // The checked delimiter button supplies the character, even in fixed-width mode.
    for (const QRadioButton* button : gbDelim->findChildren<QRadioButton*>())
        if (button->isChecked())
            layout.Delimiter = static_cast<char>(button->property("delimiter").toInt());
    if (rbOtherCH->isChecked()) {
        // The typed character is converted to the code page and its first byte is used; an empty
        // result falls back to tab.
        const std::string typed = ToCodePage(edtChar->text());
        layout.Delimiter = typed.empty() ? '\t' : typed.front();
    }
    layout.Widths = mWidths;
    return layout;
}

bool TImportAsciiPages::AddToPrevious() const
{
    return cbAddMisASCII->isChecked();
}

}  // namespace pelmora
