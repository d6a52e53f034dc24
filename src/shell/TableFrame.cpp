#include "shell/TableFrame.h"

#include "model/FormTranslation.h"
#include "shell/TableGridOwner.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"

#include <QHeaderView>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace pelmora {

namespace
{

constexpr int kNavigatorPanelHeight = 25;
constexpr int kRowBarWidth = 30;
constexpr int kHeadingHeight = 25;
constexpr int kRowHeight = 16;
const QColor kSelectionColour(169, 178, 202);

// The room a heading takes beside its text: the style's margins and, on a grid that sorts, the sort
// arrow, which the style puts beside the text once the column is sorted.
int HeadingRoom(const QHeaderView& header, bool sortable)
{
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.state |= QStyle::State_Horizontal;
    option.orientation = Qt::Horizontal;
    option.rect = QRect(0, 0, 1000, kHeadingHeight);
    option.sortIndicator = sortable ? QStyleOptionHeader::SortDown : QStyleOptionHeader::None;
    return option.rect.width() - header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
}

// A first width that shows the whole heading and a typical value: descriptions get room for a phrase,
// names and codes for their 15 characters, numbers for a coordinate with its decimals.
int DesignWidth(const TGridColumn& column, const QHeaderView& header, const QFontMetrics& cell, bool sortable)
{
    const int content = column.MaxLength >= 70 ? cell.horizontalAdvance(QString(32, QLatin1Char('x')))
                                               : cell.horizontalAdvance(QStringLiteral("1234567.890"));
    const int heading = header.fontMetrics().horizontalAdvance(column.Heading);
    return std::max(std::max(content, heading) + 16, heading + HeadingRoom(header, sortable) + 4);
}

// The navigator's hints, button by button.
constexpr std::pair<TNavigateBtn, const char*> kNavigatorHints[] = {
    {nbFirst, "Prima riga"},        {nbPagePrior, "Pagina precedente"}, {nbPrior, "Riga precedente"},
    {nbNext, "Riga successiva"},    {nbPageNext, "Pagina successiva"},  {nbLast, "Ultima riga"},
    {nbInsert, "Inserisci record"}, {nbDelete, "Cancella record"},      {nbFind, "Ricerca record"},
    {nbLocalMenu, "Menu locale"},
};

}  // namespace

TTableFrame::TTableFrame(QWidget* parent, std::unique_ptr<TTableGridOwnerBase> owner,
                         const TTableFrameSetup& setup)
    : QFrame(parent), mOwner(std::move(owner))
{
    mLayout = new QVBoxLayout(this);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    SetUpGrid(setup);
    SetUpNavigator(setup);

    SetTag(this, setup.Tag);
    QWidget* self = this;
    ChangeWord(self);
}

TTableFrame::~TTableFrame()
{
    delete mGrid;  // it may still hand an open edit to the owner
}

void TTableFrame::SetUpGrid(const TTableFrameSetup& setup)
{
    mGrid = new TZRGrid(this);
    mLayout->addWidget(mGrid, 1);

    mGrid->SetColumnCount(mOwner->ColumnCount());
    mGrid->SetRowBarNumbered(true);
    mGrid->SetRowBarWidth(kRowBarWidth);
    for (int col = 2; col <= mOwner->ColumnCount(); ++col) {
        ApplyColumn(col);
        mGrid->SetColumnWidth(col, DesignWidth(mGrid->Column(col), *mGrid->horizontalHeader(), mGrid->fontMetrics(),
                                               setup.AutoSort));
    }
    mGrid->SetHeadingHeight(kHeadingHeight);
    mGrid->SetDefaultRowHeight(kRowHeight);
    mGrid->SetGridMode(TGridMode::EditInsert);
    mGrid->SetAllowDeleteRows(true);
    mGrid->SetEnterAsTab(false);
    mGrid->SetUsePopupMenu(true);
    mGrid->SetAutoSort(setup.AutoSort);
    if (setup.FitColumn > 0) {
        TZRResizeOptions& fit = mGrid->ResizeOptions();
        fit.AllowResize = true;
        fit.OneColumn = true;
        fit.SetColResize(setup.FitColumn, mOwner->ColumnCount());
    }
    // A fitted grid never needs to scroll sideways; the field book's twelve columns may.
    mGrid->setHorizontalScrollBarPolicy(setup.FitColumn > 0 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    mGrid->horizontalHeader()->setSectionsMovable(false);
    mGrid->verticalHeader()->setSectionsMovable(false);

    QPalette palette = mGrid->palette();
    palette.setColor(QPalette::Highlight, kSelectionColour);
    palette.setColor(QPalette::HighlightedText, palette.color(QPalette::WindowText));
    mGrid->setPalette(palette);

    mGrid->SetOwner(mOwner.get());
    mGrid->SetRows(0);
}

void TTableFrame::SetUpNavigator(const TTableFrameSetup& setup)
{
    auto* panel = new QWidget(this);
    panel->setFixedHeight(kNavigatorPanelHeight);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    mNavigator = new TZRNavigator(panel);
    panelLayout->addWidget(mNavigator);
    mLayout->addWidget(panel);

    mNavigator->SetVisibleButtons(setup.NavigatorButtons);
    mNavigator->SetCaption(true);
    QStringList hints = mNavigator->Hints();
    for (const auto& [button, hint] : kNavigatorHints) {
        if (button < hints.size())
            hints[button] = QString::fromUtf8(hint);
    }
    mNavigator->SetHints(hints);
    mNavigator->SetZRGrid(mGrid);
    mGrid->SetNavigator(mNavigator);
}

void TTableFrame::InsertAboveNavigator(QWidget* widget)
{
    mLayout->insertWidget(mLayout->indexOf(mGrid) + 1, widget);
}

// The same number of rows may hold other values: a filter is tested on them again. The table may have
// been replaced behind the grid (a download, an import, a calculation): a selection made before would
// now mark other rows, so it goes.
void TTableFrame::ShowRows(int rows)
{
    mGrid->Core().DeselectAll();
    if (mGrid->Rows() != rows) {
        mGrid->SetRows(rows);
    } else {
        mGrid->Repaint();
        mGrid->ReapplyFilters();
    }
    mGrid->SetCurrentCell(2, 1);
}

void TTableFrame::ApplyColumn(int dataCol)
{
    const TGridColumn column = mOwner->GridColumn(dataCol);
    mGrid->SetColumnHeading(dataCol, column.Heading);
    mGrid->SetColumnAlignment(dataCol, column.Alignment);
    mGrid->SetColumnMaskName(dataCol, column.MaskName);
    mGrid->SetColumnMaxLength(dataCol, column.MaxLength);
    mGrid->SetColumnComboList(dataCol, column.ComboList);
}

}  // namespace pelmora
