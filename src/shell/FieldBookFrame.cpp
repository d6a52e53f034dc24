/*
 * Builds the field-book page: a table frame over TFieldBookGridOwner, with a tab bar above the
 * navigator whose two tabs pick the view. A refresh shows the current rows, then sets both the tab
 * and the columns to the view that the book's first row calls for. Choosing a tab only switches
 * the columns.
 */
#include "shell/FieldBookFrame.h"

#include "model/FieldBook.h"
#include "shell/grid/ZRGrid.h"
#include "shell/grid/ZRNavigator.h"  // ZRGrid.h needs it complete

#include <QSignalBlocker>
#include <QTabBar>

namespace pelmora {

namespace
{

TTableFrameSetup Setup()
{
    TTableFrameSetup setup;
    setup.Tag = 9999;
    return setup;
}

}  // namespace

TfraTbLibretto::TfraTbLibretto(QWidget* parent)
    : TTableFrame(parent, std::make_unique<TFieldBookGridOwner>(), Setup())
{
    setObjectName(QStringLiteral("fraTbLibretto"));
    mTabSetView = new QTabBar(this);
    mTabSetView->setObjectName(QStringLiteral("tabSetView"));
    mTabSetView->setShape(QTabBar::RoundedSouth);
    // The tab captions are heading-list entries 11 and 12, in view order.
    for (int entry : kFieldBookViewTabEntries)
        mTabSetView->addTab(Owner().HeadingEntry(entry));
    InsertAboveNavigator(mTabSetView);
    // The first view is set before the signal is connected, so this setup calls no handler.
    mTabSetView->setCurrentIndex(0);
    SetFieldBookView(0);
    connect(mTabSetView, &QTabBar::currentChanged, this, &TfraTbLibretto::tabSetViewChange);
}

void TfraTbLibretto::RefreshFieldBook()
{
    const TFieldBook* book = App().FieldBook;
    ShowRows(book ? book->Count() : 0);
    const int view = FieldBookViewFor(book);
    {
        // The blocker keeps setCurrentIndex from reaching tabSetViewChange; the columns are then
        // switched once, explicitly.
        const QSignalBlocker blocker(mTabSetView);
        mTabSetView->setCurrentIndex(view);
    }
    SetFieldBookView(view);
    Grid()->Repaint();
}

void TfraTbLibretto::SetFieldBookView(int view)
{
    // The loop runs over data columns 2 to 12, leaving column 1, the row bar, alone.
    for (int col = 2; col <= kFieldBookColumnCount; ++col)
        Grid()->SetColumnVisible(col, FieldBookColumnShown(col, view));
}

void TfraTbLibretto::tabSetViewChange(int index)
{
    SetFieldBookView(index);
}

}  // namespace pelmora
