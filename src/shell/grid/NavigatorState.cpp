/*
 * Computes the navigator's button rules without touching widgets: which buttons are enabled from
 * the grid's position and mode, where the keyboard focus mark moves among visible buttons, and the
 * default hints.
 */
#include "NavigatorState.h"

namespace pelmora {

TNavEnabled NavButtonsEnabled(const TNavInputs& in)
{
    TNavEnabled enabled;
    // Every button starts at the navigator's own state; without a grid nothing else is decided.
    enabled.fill(in.Enabled);
    if (!in.HasGrid)
        return enabled;
    // The append row adds one view row: with 10 rows shown, lastViewRow is 10, so next stays
    // enabled on row 9.
    const int lastViewRow = in.ViewRows - 1 + (in.InsertMode ? 1 : 0);
    const bool back = in.Enabled && in.CurrentViewRow > 0;
    const bool forward = in.Enabled && in.CurrentViewRow < lastViewRow;
    for (TNavigateBtn b : {nbFirst, nbPagePrior, nbPrior})
        enabled[b] = back;
    for (TNavigateBtn b : {nbNext, nbPageNext})
        enabled[b] = forward;
    enabled[nbLast] = in.Enabled && in.CurrentViewRow < in.ViewRows - 1;  // it stops on the last row shown
    enabled[nbDelete] = in.Enabled && in.SelectedRows > 0 && (in.InsertMode || in.AllowDeleteRows);
    enabled[nbInsert] = in.Enabled && in.InsertMode;
    return enabled;
}

int NavFocusStep(TButtonSet visible, int from, int step)
{
    // Going right from 5 with 6 and 7 hidden and 8 visible gives 8. With nothing visible that way,
    // 5 comes back.
    for (int i = from + step; i >= 0 && i < kNavButtonCount; i += step)
        if (visible & NavButtonBit(static_cast<TNavigateBtn>(i)))
            return i;
    return from;
}

const std::array<const char*, kNavButtonCount>& DefaultNavHints()
{
    // Built once on first use and handed out by reference.
    static const std::array<const char*, kNavButtonCount> hints = {
        "Prima riga", "Pagina precedente", "Riga precedente", "Riga successiva",
        "Pagina successiva", "Ultima riga", "Inserisci record", "Cancella record",
        "Ricerca record", "Filtra records", "Menu locale", "Help",
    };
    return hints;
}

}  // namespace pelmora
