#include "GridDialogs.h"

#include "GridViewEditor.h"
#include "ZRChGrid.h"
#include "ZRFilter.h"
#include "ZRFind.h"
#include "ZRGrid.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelmora {

namespace {

// Translated with the grid's hook when it has one, centred on the screen, shown modally, freed.
void ShowModal(TZRGrid& grid, QDialog* dialog)
{
    QWidget* form = dialog;
    if (TTranslateFormProc translate = grid.TranslateHook())
        translate(form);
    dialog->adjustSize();
    if (const QScreen* screen = grid.screen() ? grid.screen() : QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    dialog->exec();
    delete dialog;
}

void ShowFind(TZRGrid& grid)
{
    ShowModal(grid, new TfrmFind2(grid, &grid));
}

// The block change and the filter change many rows at once: an open edit ends first, as the user
// would end it, so nothing typed is lost.
void ShowBlockChange(TZRGrid& grid)
{
    TGridViewEditor(grid).EndEdit();
    ShowModal(grid, new TfrmChGrid2(grid, &grid));
}

void ShowFilter(TZRGrid& grid)
{
    TGridViewEditor(grid).EndEdit();
    ShowModal(grid, new TfrmFilter(grid, &grid));
}

}  // namespace

void InstallGridDialogs()
{
    TZRGrid::SetDialogs(&ShowFind, &ShowBlockChange, &ShowFilter);
}

}  // namespace pelmora
