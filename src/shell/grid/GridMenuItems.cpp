/*
 * Holds the popup menu's fixed table of fifteen positions and derives which positions are enabled
 * from the selection count, insert mode, delete permission and editing state.
 */
#include "GridMenuItems.h"

namespace pelmora {

const std::array<TGridMenuItem, kGridMenuCount>& GridMenuItems()
{
    static const std::array<TGridMenuItem, kGridMenuCount> items = {{
        {"Taglia righe", "mnuZRCut", "Ctrl+X"},
        {"Copia righe", "mnuZRCopy", "Ctrl+C"},
        {"Incolla righe", "mnuZRPaste", "Ctrl+V"},
        {"Seleziona tutto", "mnuZRSelectAll", "Ctrl+A"},
        {"Deleziona tutto", "mnuZRDeselectAll", "Ctrl+D"},
        {"-", "", ""},
        {"Trova...", "mnuZRFind", "Ctrl+F"},
        {"Modifica blocco", "mnuZRChange", "Ctrl+R"},
        {"-", "", ""},
        {"Filtro...", "mnuZRFilter", ""},
        {"-", "", ""},
        {"Inserimento riga", "mnuZRInsert", "Ins"},
        {"Cancella righe", "mnuZRDelete", "Del"},
        {"-", "", ""},
        {"Esporta in HTML...", "mnuZRExpHTML", ""},
    }};
    return items;
}

bool IsGridMenuSeparator(int position)
{
    // A separator is recognised by its empty name; out-of-range positions are not separators.
    return position >= 0 && position < kGridMenuCount && GridMenuItems()[position].Name[0] == '\0';
}

TGridMenuState GridMenuEnabling(const TGridMenuInputs& in)
{
    const bool any = in.SelectedRows > 0;
    TGridMenuState state{};
    state[kMenuCut] = any && in.AllowDeleteRows;
    state[kMenuCopy] = any;
    state[kMenuPaste] = in.InsertMode && !in.Editing;
    state[kMenuSelectAll] = true;
    state[kMenuDeselectAll] = any;
    state[kMenuFind] = true;
    state[kMenuBlockChange] = any;
    state[kMenuFilter] = true;
    state[kMenuInsert] = in.InsertMode;
    // Delete needs a selection and either insert mode or permission to delete rows: with 2 rows
    // selected, insert mode off and deletion forbidden, it is disabled.
    state[kMenuDelete] = any && (in.InsertMode || in.AllowDeleteRows);
    // HTML export stays disabled whatever the inputs.
    state[kMenuExportHtml] = false;
    return state;
}

}  // namespace pelmora
