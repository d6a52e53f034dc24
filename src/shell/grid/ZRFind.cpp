/*
 * Builds the grid's find and replace dialog and runs each of its four actions through a TGridFind,
 * which works on the grid's core by way of a TGridViewEditor on the same grid. When the program
 * shows the dialog, FormShow resets the find state and fills the controls from the file-wide
 * gRemembered. Every close goes through done, which stores the whole set back. An action click
 * stores only the two texts at once, so the lists and check boxes reach later showings only once
 * the dialog closes. Each action reads the controls afresh, runs inside a TGridLongWork and then
 * tells the user through the notifier what it found, replaced or refused.
 */
#include "ZRFind.h"

#include "GridLongWork.h"
#include "ZRGrid.h"

#include "model/FormTranslation.h"
#include "platform/Notifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {

namespace {

constexpr int kDirectionGroup = 3030;
constexpr int kCompareGroup = 3031;

// The settings of the last showing, for every grid.
TGridFindSettings gRemembered;

// Auto-default is turned off so that Enter typed in a line edit goes to the one default button
// (find next), not to whichever button last had the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The design items are listed in the order of the enum values that ControlSettings casts the
// current index to, so the order of the item list matters.
QComboBox* MakeList(QWidget* parent, const char* name, int tag, const QStringList& designItems)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    SetTag(combo, tag);
    combo->addItems(designItems);
    return combo;
}

void SelectItem(QComboBox* combo, int index)
{
    // Keeps a remembered index inside the list. For example, index 5 in a three-item list selects
    // item 2. With an empty list the upper bound becomes 0 and index 0 is asked for.
    combo->setCurrentIndex(std::clamp(index, 0, std::max(combo->count() - 1, 0)));
}

}  // namespace

// mEditor is declared before mFind, so it is built before mFind takes it as its editor.
TfrmFind2::TfrmFind2(TZRGrid& grid, QWidget* parent)
    : QDialog(parent), mGrid(grid), mEditor(grid), mFind(grid.Core(), mEditor)
{
    setObjectName(QStringLiteral("frmFind2"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0009 Trova"));
    // The controls are left empty here; FormShow fills them on every showing.
    BuildControls();
}

void TfrmFind2::BuildControls()
{
    edtFind = new QLineEdit(this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setMinimumWidth(220);
    edtReplace = new QLineEdit(this);
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    cbFind = MakeList(this, "cbFind", kDirectionGroup,
                      {QStringLiteral("Su"), QStringLiteral("Giù"), QStringLiteral("Tutto")});
    cbCompare = MakeList(this, "cbCompare", kCompareGroup,
                         {QStringLiteral("Parte del campo"), QStringLiteral("Campo intero"),
                          QStringLiteral("Inizio campo")});
    cbMaiuscole = new QCheckBox(QStringLiteral("#0004 &Maiuscole/minuscole"), this);
    cbMaiuscole->setObjectName(QStringLiteral("cbMaiuscole"));
    cbCurrField = new QCheckBox(QStringLiteral("#0005 C&erca in campo corrente"), this);
    cbCurrField->setObjectName(QStringLiteral("cbCurrField"));
    lblNotFound = new QLabel(QStringLiteral("#0010-Terminata la ricerca. Dato non trovato."), this);
    lblNotFound->setObjectName(QStringLiteral("lblNotFound"));
    // The label stays hidden; its text serves only as the message of the not-found notice.
    lblNotFound->hide();

    auto* fields = new QGridLayout;
    // Each caption's label is the buddy of its field, so the caption's & mnemonic moves the focus
    // to the field.
    const auto addRow = [fields, this](int row, const char* caption, QWidget* field) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
    };
    addRow(0, "#0001 &Trova", edtFind);
    addRow(1, "#0011-&Sostituisci con:", edtReplace);
    addRow(2, "#0002-Direzione:", cbFind);
    addRow(3, "#0003-Confronto:", cbCompare);
    // The check boxes sit in the field column with no label of their own.
    fields->addWidget(cbMaiuscole, 4, 1);
    fields->addWidget(cbCurrField, 5, 1);
    fields->setRowStretch(6, 1);

    btnFindFirst = MakeButton(this, "btnFindFirst", "#0006 Trova &Primo");
    btnFindNext = MakeButton(this, "btnFindNext", "#0007 Tro&va successivo");
    // Find next is the default button, so pressing Enter again repeats the search.
    btnFindNext->setDefault(true);
    btnReplace = MakeButton(this, "btnReplace", "#0012-Sostit&uisci");
    btnReplaceAll = MakeButton(this, "btnReplaceAll", "#0013-S&ostituisci tutto");
    btnClose = MakeButton(this, "btnClose", "#0008 Chiudi");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnFindFirst, btnFindNext, btnReplace, btnReplaceAll})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog is held at its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnFindFirst, &QPushButton::clicked, this, [this] { btnFindClick(TFindAction::FindFirst); });
    connect(btnFindNext, &QPushButton::clicked, this, [this] { btnFindClick(TFindAction::FindNext); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnFindClick(TFindAction::Replace); });
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { btnFindClick(TFindAction::ReplaceAll); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFind2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimizing. Only a
    // show by the program resets the search and refills the controls, so a restore keeps what the
    // user typed.
    if (!event->spontaneous())
        FormShow();
}

void TfrmFind2::done(int result)
{
    // The settings are stored before the base class closes, for every way out: accept, reject,
    // Close or Esc.
    FormClose();
    QDialog::done(result);
}

void TfrmFind2::FormShow()
{
    mFind.Reset();
    SelectItem(cbFind, static_cast<int>(gRemembered.Direction));
    SelectItem(cbCompare, static_cast<int>(gRemembered.Compare));
    cbMaiuscole->setChecked(gRemembered.MatchCase);
    cbCurrField->setChecked(gRemembered.CurrentColumnOnly);
    edtFind->setText(gRemembered.FindText);
    edtReplace->setText(gRemembered.ReplaceText);
    // The remembered text is selected, so typing replaces it at once.
    edtFind->selectAll();
    edtFind->setFocus();
}

void TfrmFind2::FormClose()
{
    gRemembered = ControlSettings();
}

TGridFindSettings TfrmFind2::ControlSettings() const
{
    TGridFindSettings settings;
    // Both lists have three items. An index of -1 from an empty list becomes 0 and never casts to
    // a value outside the enum.
    settings.Direction = static_cast<TFindDirection>(std::clamp(cbFind->currentIndex(), 0, 2));
    settings.Compare = static_cast<TFindCompare>(std::clamp(cbCompare->currentIndex(), 0, 2));
    settings.MatchCase = cbMaiuscole->isChecked();
    settings.CurrentColumnOnly = cbCurrField->isChecked();
    settings.FindText = edtFind->text();
    settings.ReplaceText = edtReplace->text();
    return settings;
}

void TfrmFind2::btnFindClick(TFindAction action)
{
    // The settings are read at each click, so a change made between two clicks applies to the next
    // action.
    const TGridFindSettings settings = ControlSettings();
    gRemembered.FindText = settings.FindText;
    gRemembered.ReplaceText = settings.ReplaceText;
    TFindOutcome outcome;
    {
        // The long work ends with this block, before any notice is shown.
        const TGridLongWork work(mGrid);
        outcome = mFind.Run(action, settings);
        // Replace all changed the owner's cells behind the view: one repaint shows them all.
        if (action == TFindAction::ReplaceAll && outcome.Replaced + outcome.Refused > 0)
            mGrid.Repaint();
    }
    // A replace found the match it replaced, or refused: the search ends without a word, and the next
    // click tells.
    if (outcome.Found == 0 && outcome.Replaced == 0 && outcome.Refused == 0)
        NotifyInformation(lblNotFound->text());
    else if (action == TFindAction::ReplaceAll) {
        // How many cells the replacement changed, and how many it had to leave as they were.
        const QString told = mGrid.Messages().CellChanges({outcome.Replaced, outcome.Refused});
        // For example, 12 cells replaced and 2 refused gives a warning, while 12 replaced and none
        // refused gives an information notice.
        outcome.Refused > 0 ? NotifyWarning(told) : NotifyInformation(told);
    } else if (outcome.Refused > 0) {
        NotifyWarning(mGrid.Messages().CellChanges({0, outcome.Refused}));  // the cell kept its text
    }
}

}  // namespace pelmora
