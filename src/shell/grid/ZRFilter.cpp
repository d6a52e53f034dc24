#include "ZRFilter.h"

#include "GridLongWork.h"
#include "ZRGrid.h"

#include "model/FormTranslation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace pelmora {

namespace {

constexpr int kFilterKindGroup = 2031;
constexpr int kMaxShownValue = 999;
constexpr int kValueBoxCharacters = 20;

bool gRememberedMatchCase = false;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

// The kinds before translation, as the message file words them.
QStringList DesignKindTexts()
{
    return {QStringLiteral("tutte"),
            QStringLiteral("uguali a"),
            QStringLiteral("diverse da"),
            QStringLiteral("maggiori di"),
            QStringLiteral("maggiori o uguali a"),
            QStringLiteral("minori di"),
            QStringLiteral("minori o uguali a"),
            QStringLiteral("che iniziano con"),
            QStringLiteral("che non iniziano con"),
            QStringLiteral("che finiscono con"),
            QStringLiteral("che non finiscono con"),
            QStringLiteral("che contengono"),
            QStringLiteral("che non contengono")};
}

}  // namespace

TfrmFilter::TfrmFilter(TZRGrid& grid, QWidget* parent)
    : QDialog(parent), mFilters(grid.Filters()), mGrid(grid)
{
    setObjectName(QStringLiteral("frmFilter"));
    SetTag(this, Tag);
    setWindowTitle(QStringLiteral("#0001-Filtro"));
    BuildControls();
    FormCreate();
}

void TfrmFilter::BuildControls()
{
    cbFilterCols = new QComboBox(this);
    cbFilterCols->setObjectName(QStringLiteral("cbFilterCols"));
    cbFilterCols->setMinimumWidth(220);
    cbFilterType = new QComboBox(this);
    cbFilterType->setObjectName(QStringLiteral("cbFilterType"));
    SetTag(cbFilterType, kFilterKindGroup);
    cbFilterType->addItems(DesignKindTexts());
    edtValue = new QComboBox(this);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setEditable(true);
    edtValue->setInsertPolicy(QComboBox::NoInsert);
    // The list offers the column's values; what is typed stays as typed ("begins with" a prefix), so the
    // box completes nothing.
    edtValue->setCompleter(nullptr);
    // A column may hold 100 000 different values: a plain list of texts holds them without an item
    // each, the box's width does not measure every text, and the drop-down lays out rows of one height.
    edtValue->setModel(mValues = new QStringListModel(edtValue));
    edtValue->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    edtValue->setMinimumContentsLength(kValueBoxCharacters);
    if (auto* list = qobject_cast<QListView*>(edtValue->view()))
        list->setUniformItemSizes(true);
    cbUppercase = new QCheckBox(QStringLiteral("#0003-&Maiuscole/minuscole"), this);
    cbUppercase->setObjectName(QStringLiteral("cbUppercase"));

    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    fields->addRow(QStringLiteral("#0004-Colonna da filtrare:"), cbFilterCols);
    fields->addRow(QStringLiteral("#0002-Mostra le righe:"), cbFilterType);
    fields->addRow(QString(), edtValue);
    fields->addRow(QString(), cbUppercase);

    btnApplyFilter = MakeButton(this, "btnApplyFilter", "#0006-Applica filtro");
    btnApplyFilter->setDefault(true);
    btnCancFilter = MakeButton(this, "btnCancFilter", "#0007-Annulla filtri");
    btnExit = MakeButton(this, "btnExit", "#0005-Chiudi");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnApplyFilter);
    buttons->addWidget(btnCancFilter);
    buttons->addStretch(1);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cbFilterCols, &QComboBox::currentIndexChanged, this, &TfrmFilter::cbFilterColsChange);
    connect(cbFilterType, &QComboBox::currentIndexChanged, this, &TfrmFilter::cbFilterTypeChange);
    connect(btnApplyFilter, &QPushButton::clicked, this, &TfrmFilter::btnOkClick);
    connect(btnCancFilter, &QPushButton::clicked, this, &TfrmFilter::btnCancFilterClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

// The visible data columns after the numbered one, by heading; the grid's current column is chosen
// when it is listed, else the first, and its values are loaded once.
void TfrmFilter::FormCreate()
{
    {
        const QSignalBlocker quiet(cbFilterCols);
        for (const int dataCol : mGrid.Core().VisibleDataCols())
            cbFilterCols->addItem(mGrid.Column(dataCol).Heading, dataCol);
        cbFilterCols->setCurrentIndex(std::max(cbFilterCols->findData(mGrid.CurrentDataCol()), 0));
    }
    cbFilterColsChange();
}

int TfrmFilter::FilterCol() const
{
    return cbFilterCols->currentData().toInt();
}

// The chosen column's distinct values, the first one chosen.
void TfrmFilter::cbFilterColsChange()
{
    mValues->setStringList(DistinctColumnTexts(mGrid.Core(), FilterCol()));
    edtValue->setCurrentIndex(edtValue->count() > 0 ? 0 : -1);
}

void TfrmFilter::cbFilterTypeChange()
{
    edtValue->setEnabled(cbFilterType->currentIndex() > kFilterNone);
}

void TfrmFilter::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The current column when it is listed, with its condition when it has one.
void TfrmFilter::FormShow()
{
    const int listed = cbFilterCols->findData(mGrid.CurrentDataCol());
    if (listed >= 0)
        cbFilterCols->setCurrentIndex(listed);  // loads its values unless it is chosen already
    const int entry = mFilters.FindColumnFilter(FilterCol());
    if (entry >= 0) {
        const TGridFilterEntry& filter = mFilters.Entries()[static_cast<std::size_t>(entry)];
        cbFilterType->setCurrentIndex(filter.Kind);
        edtValue->setEditText(filter.Value.trimmed().left(kMaxShownValue));
    } else {
        cbFilterType->setCurrentIndex(kFilterNone);
        edtValue->setCurrentIndex(edtValue->count() > 0 ? 0 : -1);
    }
    cbFilterTypeChange();
    cbUppercase->setChecked(gRememberedMatchCase);
}

void TfrmFilter::done(int result)
{
    gRememberedMatchCase = cbUppercase->isChecked();
    QDialog::done(result);
}

void TfrmFilter::btnOkClick()
{
    mFilters.SetColumnFilter(FilterCol(), cbFilterType->currentIndex(), edtValue->currentText());
    ApplyFilters();
}

void TfrmFilter::btnCancFilterClick()
{
    mFilters.Clear();
    ApplyFilters();
}

void TfrmFilter::ApplyFilters()
{
    const TGridLongWork work(mGrid, true);
    mGrid.ApplyFilters(cbUppercase->isChecked());
}

}  // namespace pelmora
