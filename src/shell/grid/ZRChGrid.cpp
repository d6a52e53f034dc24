/*
 * A modal dialog that applies one block operation to a chosen grid column. The user picks a
 * visible column, one of six operations and a value text. OK passes these as a TBlockChange to
 * ApplyBlockChange on the grid's core, inside a TGridLongWork on the grid. The value and operation
 * are saved in file-level variables when the dialog closes and restored at the next showing,
 * shared by all grids. A value that is not a number keeps the dialog open; otherwise it closes and
 * reports the cell counts.
 */
#include "ZRChGrid.h"

#include "GridBlockChange.h"
#include "GridLongWork.h"
#include "ZRGrid.h"

#include "model/FormTranslation.h"
#include "model/ZrPanel.h"
#include "platform/Notifier.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelmora {

namespace {

// The operation choices in the order of TBlockOperation.
constexpr const char* kOperationCaptions[] = {
    "#0004 Sommare", "#0005 Cambiare", "#0006 Annullare", "#0011 Incrementare", "#0012-Prefisso", "#0013-Accodare",
};

// What the last showing left, for every grid.
QString gRememberedValue;
// Indexes the radio buttons; it is clamped to 0..5 when read back.
int gRememberedOperation = 0;

}  // namespace

TfrmChGrid2::TfrmChGrid2(TZRGrid& grid, QWidget* parent) : QDialog(parent), mGrid(grid)
{
    setObjectName(QStringLiteral("frmChGrid2"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0009 Modifica dati tabella"));
    BuildControls();
    FormCreate();
}

void TfrmChGrid2::BuildControls()
{
    cbColonna = new QComboBox(this);
    cbColonna->setObjectName(QStringLiteral("cbColonna"));
    cbColonna->setMinimumWidth(200);
    edtValore = new QLineEdit(this);
    edtValore->setObjectName(QStringLiteral("edtValore"));

    auto* operations = new TzrPanel(QStringLiteral("#0003 Operazione"), this);
    operations->setObjectName(QStringLiteral("rgOperazione"));
    auto* choices = new QGridLayout(operations);
    // Index i goes to row i % 3 and column i / 3, so choices 0 to 2 fill the first column and 3 to
    // 5 the second. Sharing one parent makes the radio buttons mutually exclusive.
    for (std::size_t i = 0; i < rgOperazione.size(); ++i) {
        rgOperazione[i] = new QRadioButton(QString::fromUtf8(kOperationCaptions[i]), operations);
        rgOperazione[i]->setObjectName(QStringLiteral("rbOperazione%1").arg(i));
        choices->addWidget(rgOperazione[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
    }

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(QStringLiteral("#0001-Colonna da modificare:"), cbColonna);
    fields->addRow(operations);
    fields->addRow(QStringLiteral("#0002 Valore"), edtValore);

    btnOK = new QPushButton(QStringLiteral("#0007 OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("#0008 Annulla"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOK, &QPushButton::clicked, this, &TfrmChGrid2::btnOKClick);
    // Cancel goes through reject, which like accept ends in done, where the value is saved.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The visible data columns after the numbered one, by heading; the first is chosen.
void TfrmChGrid2::FormCreate()
{
    for (const int dataCol : mGrid.Core().VisibleDataCols())
        cbColonna->addItem(mGrid.Column(dataCol).Heading, dataCol);
    // Lists every column without a scroll bar, and at least one row even when there are no
    // columns.
    cbColonna->setMaxVisibleItems(std::max(cbColonna->count(), 1));
    cbColonna->setCurrentIndex(cbColonna->count() > 0 ? 0 : -1);
    edtValore->setText(gRememberedValue);
    // The clamp keeps the array index in range whatever int was saved.
    rgOperazione[static_cast<std::size_t>(std::clamp(gRememberedOperation, 0, 5))]->setChecked(true);
}

int TfrmChGrid2::Operation() const
{
    for (std::size_t i = 0; i < rgOperazione.size(); ++i)
        if (rgOperazione[i]->isChecked())
            return static_cast<int>(i);
    // If no button is checked, the result is 0.
    return 0;
}

void TfrmChGrid2::done(int result)
{
    // Every way of closing passes through here, so even a cancelled showing saves the value and
    // operation.
    gRememberedValue = edtValore->text();
    gRememberedOperation = Operation();
    QDialog::done(result);
}

void TfrmChGrid2::btnOKClick()
{
    TBlockChange change;
    change.DataCol = cbColonna->currentData().toInt();
    // The cast depends on the buttons following the order of TBlockOperation, which
    // kOperationCaptions keeps.
    change.Operation = static_cast<TBlockOperation>(Operation());
    change.ValueText = edtValore->text();
    TBlockChangeOutcome outcome;
    {
        // The braces confine the TGridLongWork to the change itself, so it is destroyed before any
        // warning or accept.
        const TGridLongWork work(mGrid, true);
        outcome = ApplyBlockChange(mGrid.Core(), change);
    }
    // A value that is no number changed nothing: the dialog stays open for another.
    if (outcome.ValueNotANumber) {
        NotifyWarning(mGrid.Messages().ValueNotANumber(change.ValueText));
        edtValore->setFocus();
        edtValore->selectAll();
        return;
    }
    // The dialog is closed before the counts are reported.
    accept();
    // How many cells changed, and how many were left as they were: a change that misses cells says so.
    if (outcome.Cells.Refused > 0)
        NotifyWarning(mGrid.Messages().CellChanges(outcome.Cells));
    else
        NotifyInformation(mGrid.Messages().CellChanges(outcome.Cells));
}

}  // namespace pelmora
