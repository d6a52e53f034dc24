/*
 * Builds the two editors that the ASCII wizard pages share. One is a chooser that moves field
 * indices from an offered list into an ordered chosen list. The other picks either a delimiter or
 * a fixed width for each column. Each list item stores its field index under kFieldRole, so the
 * chosen order is read from the items and not from their captions. The chooser must get Reset
 * before any field is added, because that call stores the field count and the caption function
 * that later adds use. The separator editor keeps one width per column in mWidths, sized by
 * SetColumnCount. Both editors emit Changed after each edit so the page above them can check again
 * whether it is complete.
 */
#include "exchange/wizards/AsciiLayoutEditors.h"

#include "model/ZrPanel.h"
#include "platform/CodePage.h"

#include <QGridLayout>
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
    // Name is the button's object name, which findChild uses later to fetch the tab and "other"
    // buttons. Delimiter is 0 for "other", whose character comes from edtChar instead.
    const char* Name;
    char Delimiter;
};

// The order must match captions.Delimiters, since the constructor indexes the captions by row.
// "Other" must stay last, because edtChar is placed on the last row.
constexpr TDelimiterRow kDelimiters[] = {
    {"rbTabCH", '\t'}, {"rbSpaceCH", ' '}, {"rbPntVirgCH", ';'}, {"rbVirgolaCH", ','}, {"rbOtherCH", 0},
};

// The role under which every list item keeps its field index; Qt::UserRole is the first role Qt
// leaves for application data.
constexpr int kFieldRole = Qt::UserRole;

// Sets the object name and returns the same widget, so a widget can be created and named in one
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
    // Each move button is as wide as twice its hinted height, which keeps the arrow buttons narrow
    // and all the same width.
    button->setFixedWidth(button->sizeHint().height() * 2);
    return button;
}

}  // namespace

// --- Fields ------------------------------------------------------------------------------------------

TAsciiFieldChooser::TAsciiFieldChooser(const TAsciiFieldChooserCaptions& captions, QWidget* parent)
    : QWidget(parent)
{
    lbSource = Named(new QListWidget(this), "lbSource");
    lbDest = Named(new QListWidget(this), "lbDest");
    QPushButton* btnAdd = ListButton(this, "btnAdd", ">");
    QPushButton* btnAddAll = ListButton(this, "btnAddAll", ">>");
    QPushButton* btnRemoveAll = ListButton(this, "btnRemoveAll", "<<");
    QPushButton* btnRemove = ListButton(this, "btnRemove", "<");

    // Stretches above and below centre the move buttons vertically between the two lists.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* button : {btnAdd, btnAddAll, btnRemoveAll, btnRemove})
        moves->addWidget(button);
    moves->addStretch();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(captions.Available), this), 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(captions.Chosen), this), 0, 2);
    grid->addWidget(lbSource, 1, 0);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(lbDest, 1, 2);

    // Double-clicking an item does the same as the single-arrow buttons.
    connect(btnAdd, &QPushButton::clicked, this, &TAsciiFieldChooser::AddField);
    connect(btnAddAll, &QPushButton::clicked, this, &TAsciiFieldChooser::AddAllFields);
    connect(btnRemoveAll, &QPushButton::clicked, this, &TAsciiFieldChooser::RemoveAllFields);
    connect(btnRemove, &QPushButton::clicked, this, &TAsciiFieldChooser::RemoveField);
    connect(lbSource, &QListWidget::itemDoubleClicked, this, &TAsciiFieldChooser::AddField);
    connect(lbDest, &QListWidget::itemDoubleClicked, this, &TAsciiFieldChooser::RemoveField);
}

// Stores the caption function and the count for later use by AddChosen and AddAllFields. Item i of
// lbSource carries field i. Changed is emitted even though nothing is chosen, so the page marks
// itself incomplete again.
void TAsciiFieldChooser::Reset(int fieldCount, const std::function<QString(int field)>& captionOf)
{
    mFieldCount = fieldCount;
    mCaptionOf = captionOf;
    lbSource->clear();
    for (int field = 0; field < fieldCount; ++field) {
        auto* item = new QListWidgetItem(mCaptionOf(field), lbSource);
        item->setData(kFieldRole, field);
    }
    lbSource->setCurrentRow(0);
    lbDest->clear();
    emit Changed();
}

// Reads the chosen indices in list order. For example, adding field 2 and then field 0 gives {2,
// 0}.
std::vector<int> TAsciiFieldChooser::Fields() const
{
    std::vector<int> fields;
    for (int row = 0; row < lbDest->count(); ++row)
        fields.push_back(lbDest->item(row)->data(kFieldRole).toInt());
    return fields;
}

// Appends the field at the end without checking for duplicates; the callers keep the rule that
// each field is chosen at most once.
void TAsciiFieldChooser::AddChosen(int field)
{
    auto* item = new QListWidgetItem(mCaptionOf(field), lbDest);
    item->setData(kFieldRole, field);
}

// With no current source item, nothing happens and Changed is not emitted. The current row
// advances even when the field is already chosen, so repeated clicks walk down the list. For
// example, with row 2 of 6 current, field 2 is added and row 3 becomes current. On the last row
// the selection stays where it is.
void TAsciiFieldChooser::AddField()
{
    const QListWidgetItem* source = lbSource->currentItem();
    if (!source)
        return;
    const std::vector<int> chosen = Fields();
    const int field = source->data(kFieldRole).toInt();
    if (std::find(chosen.begin(), chosen.end(), field) == chosen.end())
        AddChosen(field);
    if (lbSource->currentRow() + 1 < lbSource->count())
        lbSource->setCurrentRow(lbSource->currentRow() + 1);
    emit Changed();
}

// Clearing first means the result is fields 0 to mFieldCount - 1, each once and in index order;
// any order the user chose before is discarded.
void TAsciiFieldChooser::AddAllFields()
{
    lbDest->clear();
    for (int field = 0; field < mFieldCount; ++field)
        AddChosen(field);
    emit Changed();
}

void TAsciiFieldChooser::RemoveAllFields()
{
    lbDest->clear();
    emit Changed();
}

// A negative row means nothing is selected, and then nothing happens. takeItem hands the item
// over, so it is deleted here. The selection moves up one row: removing row 3 selects row 2, and
// removing row 0 selects the new row 0.
void TAsciiFieldChooser::RemoveField()
{
    const int row = lbDest->currentRow();
    if (row < 0)
        return;
    delete lbDest->takeItem(row);
    if (lbDest->count() > 0)
        lbDest->setCurrentRow(std::max(row - 1, 0));
    emit Changed();
}

// --- Separation --------------------------------------------------------------------------------------

TAsciiSeparatorEditor::TAsciiSeparatorEditor(const TAsciiSeparatorCaptions& captions, QWidget* parent)
    : QWidget(parent)
{
    rbDelim = Named(new QRadioButton(QString::fromUtf8(captions.Delimited), this), "rbDelim");
    gbDelim = Named(new TzrPanel(QString::fromUtf8(captions.DelimiterPanel), this), "gbDelim");
    auto* delimiters = new QGridLayout(gbDelim);
    int row = 0;
    // row counts the button rows and also indexes the captions, so each button gets the caption at
    // its own position.
    for (const TDelimiterRow& entry : kDelimiters) {
        auto* button = Named(new QRadioButton(QString::fromUtf8(captions.Delimiters[std::size_t(row)]), gbDelim),
                             entry.Name);
        // Each button stores its delimiter as an int property; Layout reads it back from whichever
        // button is checked.
        button->setProperty("delimiter", int(entry.Delimiter));
        delimiters->addWidget(button, row++, 0);
        connect(button, &QRadioButton::toggled, this, &TAsciiSeparatorEditor::UpdatePanels);
    }
    // The buttons are looked up by object name because the loop keeps no pointers to them.
    rbTabCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbTabCH"));
    rbOtherCH = gbDelim->findChild<QRadioButton*>(QStringLiteral("rbOtherCH"));
    edtChar = Named(new QLineEdit(gbDelim), "edtChar");
    // Only one character can be typed.
    edtChar->setMaxLength(1);
    // The edit is as wide as four "W" characters.
    edtChar->setFixedWidth(edtChar->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 4);
    // After the loop, row equals the number of buttons, so row - 1 is the row of "other" (row 4 of
    // 0 to 4).
    delimiters->addWidget(edtChar, row - 1, 1, Qt::AlignLeft);
    delimiters->setColumnStretch(1, 1);

    rbFixLarg = Named(new QRadioButton(QString::fromUtf8(captions.FixedWidths), this), "rbFixLarg");
    gbFixLarg = Named(new TzrPanel(QString::fromUtf8(captions.WidthsPanel), this), "gbFixLarg");
    edtCol = Named(new QSpinBox(gbFixLarg), "edtCol");
    // The range stays at 1 to 1 until SetColumnCount gives the real number of columns.
    edtCol->setRange(1, 1);
    edtColWidth = Named(new QSpinBox(gbFixLarg), "edtColWidth");
    // A typed width outside 0 to kLongestColumnWidth snaps to the nearest bound instead of being
    // discarded.
    edtColWidth->setRange(0, kLongestColumnWidth);
    edtColWidth->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* widths = new QGridLayout(gbFixLarg);
    widths->addWidget(new QLabel(QString::fromUtf8(captions.Column), gbFixLarg), 0, 0);
    widths->addWidget(edtCol, 0, 1);
    widths->addWidget(new QLabel(QString::fromUtf8(captions.Width), gbFixLarg), 1, 0);
    widths->addWidget(edtColWidth, 1, 1);
    widths->setColumnStretch(2, 1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rbDelim, 0, 0);
    layout->addWidget(rbFixLarg, 0, 1);
    layout->addWidget(gbDelim, 1, 0);
    layout->addWidget(gbFixLarg, 1, 1, Qt::AlignTop);

    // Changing the mode or the delimiter enables the matching panel and emits Changed. Choosing
    // another column shows that column's width, and editing a width stores it for the shown
    // column.
    connect(rbDelim, &QRadioButton::toggled, this, &TAsciiSeparatorEditor::UpdatePanels);
    connect(rbFixLarg, &QRadioButton::toggled, this, &TAsciiSeparatorEditor::UpdatePanels);
    connect(edtChar, &QLineEdit::textChanged, this, &TAsciiSeparatorEditor::Changed);
    connect(edtCol, &QSpinBox::valueChanged, this, &TAsciiSeparatorEditor::ShowColumnWidth);
    connect(edtColWidth, &QSpinBox::valueChanged, this, &TAsciiSeparatorEditor::StoreColumnWidth);
}

// Widths are cleared, so no column width is kept until SetColumnCount runs again.
void TAsciiSeparatorEditor::Reset()
{
    rbDelim->setChecked(true);
    rbTabCH->setChecked(true);
    edtChar->clear();
    mWidths.clear();
    UpdatePanels();
}

// A negative count gives no widths. The spin box range never drops below 1. Any widths typed
// earlier are discarded; for example, 3 columns give three kDefaultColumnWidth entries. The
// explicit ShowColumnWidth call covers the case where setRange leaves the column value unchanged
// and so emits nothing.
void TAsciiSeparatorEditor::SetColumnCount(int columns)
{
    mWidths.assign(static_cast<std::size_t>(std::max(columns, 0)), kDefaultColumnWidth);
    edtCol->setRange(1, std::max(1, columns));
    ShowColumnWidth();
}

// The blocker keeps setValue from calling StoreColumnWidth, so showing a width is not taken as an
// edit. A column with no stored width shows kDefaultColumnWidth.
void TAsciiSeparatorEditor::ShowColumnWidth()
{
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    const QSignalBlocker blocker(edtColWidth);
    edtColWidth->setValue(column < mWidths.size() ? mWidths[column] : kDefaultColumnWidth);
}

// A width typed for a column outside mWidths, which happens before SetColumnCount, is dropped.
void TAsciiSeparatorEditor::StoreColumnWidth()
{
    const std::size_t column = static_cast<std::size_t>(edtCol->value() - 1);
    if (column < mWidths.size())
        mWidths[column] = edtColWidth->value();
}

// Only the panel of the chosen mode is enabled, and the character edit only while "other" is
// checked. Changed is emitted because Complete depends on these choices.
void TAsciiSeparatorEditor::UpdatePanels()
{
    gbDelim->setEnabled(rbDelim->isChecked());
    gbFixLarg->setEnabled(rbFixLarg->isChecked());
    edtChar->setEnabled(rbOtherCH->isChecked());
    emit Changed();
}

// The only incomplete state is delimited mode with "other" checked and no character typed; fixed
// widths are always complete.
bool TAsciiSeparatorEditor::Complete() const
{
    return !(rbDelim->isChecked() && rbOtherCH->isChecked() && edtChar->text().isEmpty());
}

// The delimiter comes from the checked button even in fixed-width mode, and the widths are copied
// even in delimited mode. For "other", the typed character is converted to the code page and its
// first byte is used; empty text falls back to tab. Fields is left for the caller to fill in.
TAsciiLayout TAsciiSeparatorEditor::Layout() const
{
    TAsciiLayout layout;
    layout.Delimited = rbDelim->isChecked();
    for (const QRadioButton* button : gbDelim->findChildren<QRadioButton*>())
        if (button->isChecked())
            layout.Delimiter = static_cast<char>(button->property("delimiter").toInt());
    if (rbOtherCH->isChecked()) {
        const std::string typed = ToCodePage(edtChar->text());
        layout.Delimiter = typed.empty() ? '\t' : typed.front();
    }
    layout.Widths = mWidths;
    return layout;
}

}  // namespace pelmora
